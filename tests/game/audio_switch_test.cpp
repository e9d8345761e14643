// The switches act only through the volume of the two sources; the profile's
// start sets both volumes and starts the map track.
#include "engine/core/game_object.h"
#include "game/audio/sound_switches.h"
#include "game/core/flow_hooks.h"
#include "game/profile/init_script.h"
#include "game/profile/profile_hooks.h"
#include "game/scenes/game_statics.h"
#include "tests/game/audio_fixture.h"

namespace {

using game::SoundBase;

// Each test starts from reset game statics, with the audio hooks connected to the fixture's own
// FlowHooks. A test writes the stored switches, lets the profile start or calls a switch function,
// and then compares three places: the volume on the engine's sources, the value in the store and
// what the null audio platform received.
class AudioSwitchTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        game::ResetGameStatics();
        game::ConnectAudioHooks(flow);
    }
    void TearDown() override {
        AudioTest::TearDown();
        // The statics are reset after the test as well as before it, so a changed flag such as
        // soundIsOn does not outlive the test.
        game::ResetGameStatics();
    }
    void StartProfile(int storedSound, int storedMusic) {
        // The three keys are written before the component exists, because the profile's start
        // reads the stored values.
        eng().Store().SetInt("Lauched", 1);
        eng().Store().SetInt("Sound", storedSound);
        eng().Store().SetInt("Music", storedMusic);
        engine::GameObject::Create("Profile").AddComponent<game::InitScript>();
    }
    float EffectsSourceVolume() { return sound().Source().volume(); }
    // The source is looked up by object name on each call and used without a null check, so an
    // object called "Music" must exist by then.
    float MusicSourceVolume() {
        return engine::GameObject::Find("Music")->GetComponent<engine::AudioSource>()->volume();
    }

    game::FlowHooks flow;
};

TEST_F(AudioSwitchTest, ProfileStartSetsBothVolumesAndStartsTheMapTrack) {
    StartProfile(0, 1);
    EXPECT_EQ(EffectsSourceVolume(), 0.0f);
    EXPECT_EQ(MusicSourceVolume(), 1.0f);
    EXPECT_EQ(platform.NullAudio().musicClip, music().music[0]->id());
    EXPECT_TRUE(platform.NullAudio().musicLoop);

    // Switched off is still played, silently, through every path that plays an
    // effect (the board's sounds take the flow's).
    flow.playSound("complete", 1);
    flow.playSound("drop", -1);
    game::Hooks().playSound("cash");
    // Two plays came through the flow and one through the profile hooks. The count is asserted
    // first because the loop below would pass on an empty history.
    ASSERT_EQ(engine::AudioSource::History().size(), 3u);
    for (const auto& played : engine::AudioSource::History()) EXPECT_EQ(played.volume, 0.0f) << played.name;
    // The engine's history records a play at volume 0, but no one-shot reaches the platform.
    EXPECT_TRUE(platform.NullAudio().oneShots.empty());
}

TEST_F(AudioSwitchTest, MusicOffAtProfileStartStillPlaysTheTrackSilently) {
    StartProfile(1, 0);
    EXPECT_EQ(MusicSourceVolume(), 0.0f);
    EXPECT_EQ(platform.NullAudio().musicClip, music().music[0]->id());
    EXPECT_EQ(platform.NullAudio().musicVolume, 0.0f);
}

TEST_F(AudioSwitchTest, SettingsSwitchesSetVolumeAndStoreButLeaveSoundIsOn) {
    StartProfile(0, 1);
    // Cleared by hand so the check after the switch can tell "left alone" from "set to true".
    sound().soundIsOn = false;
    EXPECT_EQ(game::SettingsSoundSwitch(true), 1);
    EXPECT_EQ(EffectsSourceVolume(), 1.0f);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(eng().Store().GetInt("Sound", -1), 1);
    EXPECT_FALSE(sound().soundIsOn);
    SoundBase::PlaySound("click");
    EXPECT_EQ(LastPlayed().volume, 1.0f) << "audible at once";

    EXPECT_EQ(game::SettingsMusicSwitch(false), 0);
    EXPECT_EQ(MusicSourceVolume(), 0.0f);
    EXPECT_EQ(platform.NullAudio().musicVolume, 0.0f);
    EXPECT_EQ(eng().Store().GetInt("Music", -1), 0);
    EXPECT_TRUE(music().Source().isPlaying()) << "music off is silence, not a stop";
}

TEST_F(AudioSwitchTest, MainMenuSwitches) {
    // Sound: volume at once and soundIsOn follows the stored value.
    EXPECT_EQ(game::MainMenuSoundSwitch(false), 0);
    EXPECT_EQ(EffectsSourceVolume(), 0.0f);
    EXPECT_FALSE(sound().soundIsOn);
    EXPECT_EQ(game::MainMenuSoundSwitch(true), 1);
    EXPECT_EQ(EffectsSourceVolume(), 1.0f);
    EXPECT_TRUE(sound().soundIsOn);
    EXPECT_EQ(eng().Store().GetInt("Sound", -1), 1);

    // Music: stored only; the playing track keeps its volume until the profile
    // starts again.
    music().PlayTrack(0);
    EXPECT_EQ(game::MainMenuMusicSwitch(false), 0);
    EXPECT_EQ(eng().Store().GetInt("Music", -1), 0);
    // The store already says 0 here, while the source still plays at 1.
    EXPECT_EQ(MusicSourceVolume(), 1.0f);
    EXPECT_EQ(platform.NullAudio().musicVolume, 1.0f);
}

TEST_F(AudioSwitchTest, MainMenuLoadReadsSoundIsOnFromTheStore) {
    struct Case {
        int stored;  // -1: no key
        bool soundIsOn;
    };
    for (Case c : {Case{-1, true}, Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.stored);
        // Deleting the key first keeps the previous round's value out and gives the -1 case a
        // store with no key.
        eng().Store().DeleteKey("Sound");
        if (c.stored >= 0) eng().Store().SetInt("Sound", c.stored);
        // Starting from the opposite of the expected value means the load has to write the flag to
        // pass.
        sound().soundIsOn = !c.soundIsOn;
        game::MainMenuLoadSoundIsOn();
        EXPECT_EQ(sound().soundIsOn, c.soundIsOn);
    }
}

}  // namespace
