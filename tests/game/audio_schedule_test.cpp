// The level track in the real game flow: every level preparation restarts it
// from its beginning, and going back to the map keeps it.
#include "engine/audio/audio.h"
#include "game/audio/audio_objects.h"
#include "game/audio/music_base.h"
#include "game/scenes/audio_scene_part.h"
#include "tests/support/game_fixture.h"

namespace {

class AudioScheduleTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game::BuildAudioObjects();
        game::ConnectAudioHooks(lm().hooks);
    }
    int Track(int i) { return game::MusicBase::Instance->music[static_cast<size_t>(i)]->id(); }
};

TEST_F(AudioScheduleTest, EveryLevelPreparationRestartsTheLevelTrack) {
    game::MusicBase::Instance->PlayTrack(0);
    StartLevel(1);
    EXPECT_EQ(platform.NullAudio().musicClip, Track(1));
    EXPECT_TRUE(platform.NullAudio().musicLoop);
    ASSERT_TRUE(RunUntilState(game::GameState::Playing, 10));

    // A marker on the device shows whether the track is started again.
    platform.NullAudio().musicClip = -7;
    lm().SetGameStatus(game::GameState::Map);
    RunSeconds(0.5);
    EXPECT_EQ(platform.NullAudio().musicClip, -7) << "the map keeps the level track";

    StartLevel(1);
    EXPECT_EQ(platform.NullAudio().musicClip, Track(1)) << "restarted although already the current track";
}

}  // namespace
