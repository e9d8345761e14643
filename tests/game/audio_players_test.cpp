// The effects and music players live for the whole run: one of each across
// scene loads, the music at the listener and still playing after a scene
// change.
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "tests/game/audio_fixture.h"

namespace {

using game::MusicBase;
using game::SoundBase;

// Objects already marked for destruction are left out, because the engine may still list them
// until it removes them.
int CountNamed(const std::string& name) {
    int count = 0;
    engine::Engine::Get().ForEachObject(
        [&](engine::GameObject& o) { count += o.name == name && !o.IsPendingDestroy(); });
    return count;
}

class AudioPlayersTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // Each scene has its own camera and asks for the audio objects, as the real
        // ones do.
        for (const char* scene : {"one", "two"}) {
            // The builder runs later, on every load, so the name is captured by value; it points
            // to a string literal and outlives the loop.
            eng().RegisterScene(scene, [scene] {
                auto& camera = engine::GameObject::Create("Main Camera");
                camera.SetTag("MainCamera");
                // The two positions differ so that a test can tell from the music's place which
                // scene's camera it follows.
                camera.transform.localPosition = std::string(scene) == "one" ? engine::Vec3{1, 2, -10}
                                                                             : engine::Vec3{-3, 5, -10};
                camera.AddComponent<engine::Camera>();
                // Runs on every load although the players already exist, so it must not build a
                // second pair.
                game::BuildAudioObjects();
            });
        }
    }
};

TEST_F(AudioPlayersTest, SceneLoadsKeepOneOfEachPlayerAndTheMusicPlaying) {
    // Both pointers are taken before any load. Comparing them later proves that the same objects
    // survived, which a count of one could not tell from a replacement.
    SoundBase* effects = SoundBase::Instance;
    MusicBase* player = MusicBase::Instance;
    player->PlayTrack(0);
    const int track0 = player->music[0]->id();

    // Returning to scene one covers loading a scene that has been seen before.
    for (const char* scene : {"one", "two", "one"}) {
        SCOPED_TRACE(scene);
        eng().LoadScene(scene);
        eng().RunFrames(2);
        EXPECT_EQ(SoundBase::Instance, effects);
        EXPECT_EQ(MusicBase::Instance, player);
        EXPECT_EQ(CountNamed("SoundBase"), 1);
        EXPECT_EQ(CountNamed("Music"), 1);
        EXPECT_TRUE(player->Source().isPlaying());
        EXPECT_EQ(platform.NullAudio().musicClip, track0);
        EXPECT_TRUE(SoundBase::PlaySound("click"));
    }
}

TEST_F(AudioPlayersTest, MusicStandsAtTheCameraOfEachScene) {
    eng().LoadScene("one");
    eng().RunFrames(1);
    engine::GameObject& music = MusicBase::Instance->gameObject();
    EXPECT_TRUE(MusicBase::Instance->followsListener());
    EXPECT_EQ(music.transform.position(), (engine::Vec3{1, 2, -10}));
    // Moves the camera without a scene load, to show that the position is followed frame by frame
    // and not just set when a scene starts.
    engine::Camera::main()->transform().localPosition = {4, 4, -10};
    eng().RunFrames(1);
    EXPECT_EQ(music.transform.position(), (engine::Vec3{4, 4, -10}));
    eng().LoadScene("two");
    eng().RunFrames(1);
    EXPECT_EQ(music.transform.position(), (engine::Vec3{-3, 5, -10}));
}

// The two players treat a duplicate in opposite ways. A second SoundBase gives way to the first,
// while a second MusicBase becomes the Instance and leaves the first object in place.
TEST_F(AudioPlayersTest, ALaterEffectsPlayerRemovesItselfALaterMusicPlayerTakesOver) {
    SoundBase* first = SoundBase::Instance;
    auto& extra = engine::GameObject::Create("SoundBase");
    extra.AddComponent<SoundBase>();
    // Checked before any frame runs, so the duplicate must give way while the component is being
    // added.
    EXPECT_EQ(SoundBase::Instance, first);
    EXPECT_FALSE(extra.activeSelf()) << "a duplicate must not play anything";
    // A lookup by name has to find the working player even while the duplicate still awaits
    // removal.
    EXPECT_EQ(engine::GameObject::Find("SoundBase"), &first->gameObject());
    eng().RunFrames(1);
    EXPECT_EQ(CountNamed("SoundBase"), 1);

    MusicBase* earlier = MusicBase::Instance;
    auto& later = engine::GameObject::Create("Music").AddComponent<MusicBase>();
    EXPECT_EQ(MusicBase::Instance, &later);
    eng().RunFrames(1);
    // Taking over Instance does not destroy the older object, so code that adds a MusicBase by
    // hand ends up with two.
    EXPECT_EQ(CountNamed("Music"), 2) << "the earlier music player is left alone";
    EXPECT_FALSE(earlier->gameObject().IsPendingDestroy());
}

}  // namespace
