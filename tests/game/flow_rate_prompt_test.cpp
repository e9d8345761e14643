// The rating prompt that comes with a next level's menu, in the game as it starts: the player
// answers it first, and no level starts under it.
#include <gtest/gtest.h>

#include "game/core/level_manager.h"
#include "tests/support/started_game.h"

using game::GameState;

namespace {

class RatePromptTest : public StartedGameTest {
protected:
    static GameState State() { return game::LevelManager::THIS->gameStatus(); }

    void StartPlaying() {
        ASSERT_TRUE(RunUntil([&] { return IsOpen("CanvasGlobal/MenuPlay"); }, 5));
        RunSeconds(0.8);
        TapObject("CanvasGlobal/MenuPlay/Image/Play");
        ASSERT_TRUE(RunUntil([] { return State() == GameState::Playing; }, 10));
        EXPECT_FALSE(IsOpen("CanvasGlobal/Rate")) << "a level started under the rating prompt";
    }

    // Play, then the developer keys leave one move and win: the shortest win.
    void PlayAndWin() {
        StartPlaying();
        if (HasFatalFailure()) return;
        Key("L");
        Key("W");
        ASSERT_TRUE(RunUntil([&] { return IsOpen("CanvasGlobal/MenuComplete/Image/Next"); }, 40));
        // The interstitial that every other win brings, closed as a player would.
        RunSeconds(3);
        if (IsOpen("HouseInterstitial")) {
            ASSERT_TRUE(RunUntil([&] { return IsOpen("HouseInterstitial/Close"); }, 10));
            TapObject("HouseInterstitial/Close");
            ASSERT_TRUE(RunUntil([&] { return !IsOpen("HouseInterstitial"); }, 2));
        }
        TapObject("CanvasGlobal/MenuComplete/Image/Next");
    }
};

TEST_F(RatePromptTest, TheNextLevelsMenuWaitsUntilThePromptIsAnswered) {
    Launch({"--dev"});
    GoToMap();
    TapObject("LevelsMap/Levels/Level1");
    // The shipped ads.cfg offers the prompt every fifth level started.
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        PlayAndWin();
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(RunUntil([&] { return IsOpen("CanvasGlobal/Rate"); }, 3));
    RunSeconds(3);
    EXPECT_FALSE(IsOpen("CanvasGlobal/MenuPlay")) << "the next level's menu hides the prompt";

    TapObject("CanvasGlobal/Rate/Image/Later");
    StartPlaying();
    EXPECT_EQ(game::LevelManager::THIS->currentLevel, 6);
}

}  // namespace
