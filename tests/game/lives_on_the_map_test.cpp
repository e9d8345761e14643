// Lives earned over time in the game as it starts: the save's time away credited on the map's
// life counter, the label counting down, a player at 0 lives let back in, and time away or in
// a level never lost to a moment written over it.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/time/wall_clock.h"
#include "game/core/level_manager.h"
#include "game/profile/init_script.h"
#include "tests/support/started_game.h"

using game::GameState;
using game::InitScript;

namespace {

constexpr const char* kLives = "LevelsMap/MapHud/Counters/LivesPlate/Lifes";
constexpr const char* kTimer = "LevelsMap/MapHud/Counters/LivesPlate/TimerTab/LifeTimer";

class LivesOnTheMapTest : public StartedGameTest {
protected:
    // A returning player who left `away` seconds before the launch's clock.
    void LeftAgo(int lifes, float timer, double away) {
        SeedSave([&](engine::KeyValueStore& s) {
            s.SetInt("Lifes", lifes);
            s.SetInt("Coins", 0);
            s.SetFloat("RestLifeTimer", timer);
            s.SetString("DateOfExit", engine::WallClock::FormatLocal(kNow - away));
        });
    }

    // Seconds on the label's "mm:ss".
    int TimerSeconds() {
        const std::string text = TextOf(kTimer);
        EXPECT_EQ(text.size(), 5u) << text;
        if (text.size() != 5) return -1;
        return std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2));
    }

    void OpenLevelOne() {
        TapObject("LevelsMap/Levels/Level1");
        ASSERT_TRUE(RunUntil([&] { return IsOpen("CanvasGlobal/MenuPlay"); }, 2));
        RunSeconds(0.8);
    }
};

TEST_F(LivesOnTheMapTest, TimeAwayShowsOnTheMapCounterAfterStartUp) {
    struct Case {
        const char* what;
        int lifes;
        float timer;
        double away;
        int expectLifes;
        bool full;
    };
    const Case cases[] = {
        {"two hours away refills every life", 2, 300, 2 * 3600, 5, true},
        {"twenty minutes away with 100 s on the clock earns one", 2, 100, 20 * 60, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LeftAgo(c.lifes, c.timer, c.away);
        Launch();
        GoToMap();
        EXPECT_EQ(TextOf(kLives), std::to_string(c.expectLifes));
        EXPECT_EQ(SavedInt("Lifes"), c.expectLifes) << "stored at once";
        ASSERT_TRUE(IsOpen(kTimer));
        if (c.full) {
            EXPECT_EQ(TextOf(kTimer), "   Full");
        } else {
            // The period that ran out restarts full (16 minutes) and runs with the frames.
            const int first = TimerSeconds();
            EXPECT_GT(first, 15 * 60);
            EXPECT_LE(first, 16 * 60);
            RunSeconds(3);
            EXPECT_EQ(TimerSeconds(), first - 3);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(LivesOnTheMapTest, NoLivesLeftGetsOneBackAfterAPeriodUnderTheLifeShop) {
    LeftAgo(0, 0, 0);
    Launch();
    GoToMap();
    EXPECT_EQ(TextOf(kLives), "0");
    OpenLevelOne();
    TapObject("CanvasGlobal/MenuPlay/Image/Play");
    ASSERT_TRUE(RunUntil([&] { return IsOpen("CanvasGlobal/LiveShop"); }, 2)) << "no lives: the life shop instead";
    EXPECT_EQ(game::LevelManager::THIS->gameStatus(), GameState::Map);

    // 960 s a life, counted from the moment the player left: the seconds of the start-up are
    // already off the clock. Nothing until the label runs out, then one.
    const int left = TimerSeconds();
    EXPECT_GT(left, 900);
    EXPECT_LT(left, 960);
    RunLongFrames(left - 2);
    EXPECT_EQ(InitScript::Lifes, 0);
    RunLongFrames(4);
    EXPECT_EQ(InitScript::Lifes, 1);
    EXPECT_EQ(SavedInt("Lifes"), 1);
    EXPECT_TRUE(IsOpen("CanvasGlobal/LiveShop")) << "earned under the open shop";

    TapObject("CanvasGlobal/LiveShop/Image/Close");
    RunSeconds(1);
    EXPECT_EQ(TextOf(kLives), "1");
    if (!IsOpen("CanvasGlobal/MenuPlay")) OpenLevelOne();
    TapObject("CanvasGlobal/MenuPlay/Image/Play");
    RunSeconds(0.2);
    EXPECT_EQ(game::LevelManager::THIS->gameStatus(), GameState::PrepareGame) << "the earned life starts the level";
    EXPECT_EQ(InitScript::Lifes, 0);
}

TEST_F(LivesOnTheMapTest, TimeAwayDuringPauseAndInsideALevelIsCredited) {
    LeftAgo(3, 600, 0);
    Launch();
    GoToMap();
    const int before = TimerSeconds();

    // Away from the map for more than eight minutes.
    AwayFor(500);
    RunSeconds(0.5);
    EXPECT_NEAR(TimerSeconds(), before - 501, 2);

    // Into a level (a life spent) with about 90 s left on the clock: a minute of play, then a
    // minute away from the paused level. Neither alone is enough for the next life; back on
    // the map, both count.
    OpenLevelOne();
    TapObject("CanvasGlobal/MenuPlay/Image/Play");
    ASSERT_TRUE(RunUntil([] { return game::LevelManager::THIS->gameStatus() == GameState::Playing; }, 10));
    EXPECT_EQ(InitScript::Lifes, 2);
    const float left = InitScript::RestLifeTimer;
    ASSERT_GT(left, 70);
    ASSERT_LT(left, 110);
    RunLongFrames(left * 0.6);
    AwayFor(left * 0.6);
    game::LevelManager::THIS->SetGameStatus(GameState::Map);
    RunSeconds(0.5);
    EXPECT_EQ(TextOf(kLives), "3") << "the life earned by the time in the level and away from it";
}

TEST_F(LivesOnTheMapTest, TimeOnTheStartScreenCountsWhenThePlayerComesBack) {
    LeftAgo(4, 120, 0);
    Launch();
    GoToMap();
    const int left = TimerSeconds();
    TapObject("LevelsMap/MapHud/Home");
    ASSERT_TRUE(RunUntil([] { return engine::Engine::Get().ActiveSceneName() == "main"; }, 2));
    RunLongFrames(left + 5);
    // The start screen as it comes back: its loading bar, maybe an interstitial, then Play.
    RunSeconds(5);
    if (IsOpen("HouseInterstitial/Close")) TapObject("HouseInterstitial/Close");
    ASSERT_TRUE(RunUntil([&] { return IsOpen("Canvas/Play"); }, 10));
    TapObject("Canvas/Play");
    ASSERT_TRUE(
        RunUntil([] { return engine::Engine::Get().ActiveSceneName() == "game" && game::LevelManager::THIS; }, 5));
    RunSeconds(0.5);
    EXPECT_EQ(TextOf(kLives), "5");
    EXPECT_EQ(TextOf(kTimer), "   Full");
}

TEST_F(LivesOnTheMapTest, StartingStraightIntoALevelCreditsTheTimeAwayFirst) {
    LeftAgo(2, 300, 2 * 3600);
    Launch({"--level", "3"});
    RunSeconds(0.5);
    ASSERT_EQ(game::LevelManager::THIS->gameStatus(), GameState::PrepareGame);
    EXPECT_EQ(InitScript::Lifes, 5) << "the level hid the map before the counter ran";
    EXPECT_EQ(SavedInt("Lifes"), 5);
}

}  // namespace
