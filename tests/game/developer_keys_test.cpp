// The developer keys answer only in a run started with --dev: a player's keyboard cannot win a
// level or star the whole map.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/core/level_manager.h"
#include "tests/support/started_game.h"

using game::GameState;

namespace {

class DeveloperKeysTest : public StartedGameTest {
protected:
    void PlayLevelOne() {
        TapObject("LevelsMap/Levels/Level1");
        ASSERT_TRUE(RunUntil([&] { return IsOpen("CanvasGlobal/MenuPlay"); }, 2));
        RunSeconds(0.8);
        TapObject("CanvasGlobal/MenuPlay/Image/Play");
        ASSERT_TRUE(RunUntil([] { return game::LevelManager::THIS->gameStatus() == GameState::Playing; }, 10));
    }
};

TEST_F(DeveloperKeysTest, KeysChangeTheGameOnlyWithDev) {
    struct Case {
        bool dev;
        GameState afterW;
        int limitAfterL;  // -1: the level's own limit stays
        int starsAfterU;
    };
    // Both runs press the same keys at the same points, so the second row proves that the
    // unchanged values of the first come from the missing flag and not from keys that do nothing.
    for (const Case& c : {Case{false, GameState::Playing, -1, 0}, Case{true, GameState::PreWinAnimations, 1, 1}}) {
        SCOPED_TRACE(c.dev ? "--dev" : "a player's run");
        Launch(c.dev ? std::vector<std::string>{"--dev"} : std::vector<std::string>{});
        GoToMap();
        Key("U");
        EXPECT_EQ(engine::Engine::Get().Store().GetInt("Level.002.StarsCount"), c.starsAfterU);

        PlayLevelOne();
        // Read before L is pressed: a player's run must keep this number, while a --dev run must
        // end up at 1 whatever it was.
        const int limit = game::LevelManager::THIS->Limit;
        Key("L");
        EXPECT_EQ(game::LevelManager::THIS->Limit, c.limitAfterL < 0 ? limit : c.limitAfterL);
        Key("W");
        EXPECT_EQ(game::LevelManager::THIS->gameStatus(), c.afterW);
        // gtest calls SetUp and TearDown once around the whole body, so the loop ends this run
        // itself and builds a fresh one for the next case. gtest's own TearDown then closes the
        // last SetUp.
        TearDown();
        SetUp();
    }
}

}  // namespace
