// Starting a level from the map in the game as it starts: a level that cannot be read opens no
// pre-level menu and costs nothing; a readable one is read from its file once per start.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/level_manager.h"
#include "game/profile/init_script.h"
#include "tests/support/started_game.h"

using game::GameState;

namespace {

class LevelStartTest : public StartedGameTest {};

TEST_F(LevelStartTest, AnUnreadableLevelOpensNoMenuAndCostsNoLife) {
    // (A missing file ends the map before it, so no node offers it.)
    const char* broken[] = {"MODE 0\nSIZE 2/2\nLIMIT 0/10\n10 10 10\n", "MODE 9\nSIZE 2/2\nLIMIT 0/10\n10 10\n10 10\n"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        SeedSave([](engine::KeyValueStore& s) {
            s.SetInt("Lifes", 5);
            s.SetInt("Level.001.StarsCount", 2);
        });
        ReplaceLevel(2, text);
        Launch();
        GoToMap();
        const size_t mark = engine::Log::Mark();
        TapObject("LevelsMap/Levels/Level2");
        RunSeconds(1.5);
        EXPECT_FALSE(IsOpen("CanvasGlobal/MenuPlay"));
        EXPECT_TRUE(IsOpen("CanvasGlobal/LevelError"));
        EXPECT_TRUE(engine::Log::ContainsSince(mark, "levels/2"));
        EXPECT_EQ(game::LevelManager::THIS->gameStatus(), GameState::Map);
        EXPECT_EQ(game::InitScript::Lifes, 5);
        EXPECT_EQ(SavedInt("Lifes"), 5);
        TearDown();
        SetUp();
    }
}

TEST_F(LevelStartTest, EachStartReadsTheLevelFileOnce) {
    Launch();
    GoToMap();
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        ResetReads();
        TapObject("LevelsMap/Levels/Level1");
        ASSERT_TRUE(RunUntil([&] { return IsOpen("CanvasGlobal/MenuPlay"); }, 2));
        RunSeconds(0.8);
        TapObject("CanvasGlobal/MenuPlay/Image/Play");
        ASSERT_TRUE(RunUntil([] { return game::LevelManager::THIS->gameStatus() == GameState::Playing; }, 10));
        EXPECT_EQ(Reads("Levels/1"), 1);
        game::LevelManager::THIS->SetGameStatus(GameState::Map);
        RunSeconds(0.5);
    }
}

}  // namespace
