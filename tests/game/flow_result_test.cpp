// Win or lose, the time ticker, the rating check and the map camera.
#include <optional>

#include "engine/render/camera.h"
#include "engine/ui/widgets.h"
#include "game/board/item.h"
#include "tests/support/game_fixture.h"

using game::GameState;
using game::LevelManager;
using game::Target;

namespace {

// A full 9 x 9 time level of plain cells: 60 seconds, one star at 100 points.
const std::string kTimeLevel = [] {
    std::string text = "MODE 0\nSIZE 9/9\nLIMIT 1/60\nCOLOR LIMIT 5\nSTARS 100/200/300\n";
    for (int row = 0; row < 9; ++row) text += "10 10 10 10 10 10 10 10 10\n";
    return text;
}();

using FlowResultTest = GameTest;

struct WinLoseCase {
    const char* what;
    Target target;
    int limit;
    int targetBlocks;
    std::array<int, 2> ingredientsLeft;
    int score;
    std::optional<GameState> expected;  // nothing: the level goes on
};

TEST_F(FlowResultTest, CheckWinLoseDecidesByGoalLimitAndOneStarScore) {
    const WinLoseCase cases[] = {
        {"score goal with moves left never ends early", Target::SCORE, 3, 0, {0, 0}, 5000, std::nullopt},
        {"score goal at the limit with one star wins", Target::SCORE, 0, 0, {0, 0}, 1000, GameState::PreWinAnimations},
        {"score goal at the limit below one star fails", Target::SCORE, 0, 0, {0, 0}, 999, GameState::PreFailed},
        {"limit below zero is judged as run out", Target::SCORE, -2, 0, {0, 0}, 1000, GameState::PreWinAnimations},
        {"blocks cleared with one star wins at once", Target::BLOCKS, 3, 0, {0, 0}, 1000, GameState::PreWinAnimations},
        {"blocks cleared below one star plays on", Target::BLOCKS, 3, 0, {0, 0}, 500, std::nullopt},
        {"blocks cleared below one star fails at the limit", Target::BLOCKS, 0, 0, {0, 0}, 500, GameState::PreFailed},
        {"blocks left at the limit fail", Target::BLOCKS, 0, 1, {0, 0}, 5000, GameState::PreFailed},
        {"blocks left with moves play on", Target::BLOCKS, 2, 2, {0, 0}, 5000, std::nullopt},
        {"collect with one slot still open plays on", Target::COLLECT, 5, 0, {0, 2}, 5000, std::nullopt},
        {"collect with both slots done wins", Target::COLLECT, 5, 0, {0, 0}, 1000, GameState::PreWinAnimations},
        {"collect overshoot counts as done", Target::COLLECT, 5, 0, {-1, 0}, 1000, GameState::PreWinAnimations},
        {"ingredients left at the limit fail", Target::INGREDIENT, 0, 0, {1, 0}, 5000, GameState::PreFailed},
        {"ingredients down with one star win", Target::INGREDIENT, 4, 0, {0, 0}, 1000, GameState::PreWinAnimations},
        {"ingredients down below one star play on", Target::INGREDIENT, 4, 0, {0, 0}, 10, std::nullopt},
    };
    for (const WinLoseCase& c : cases) {
        SCOPED_TRACE(c.what);
        lm().GameStatus = GameState::Playing;
        lm().target = c.target;
        lm().Limit = c.limit;
        lm().TargetBlocks = c.targetBlocks;
        lm().ingrCountTarget = c.ingredientsLeft;
        lm().star1 = 1000;
        LevelManager::Score = c.score;
        lm().CheckWinLose();
        EXPECT_EQ(lm().gameStatus(), c.expected.value_or(GameState::Playing));
        EXPECT_EQ(lm().Limit, std::max(c.limit, c.limit > 0 ? c.limit : 0));
    }
}

TEST_F(FlowResultTest, TimeTickerCountsOnlyWhilePlaying) {
    SetLevelText(5, kTimeLevel);
    StartLevel(5);
    EXPECT_EQ(lm().Limit, 60);
    ASSERT_TRUE(RunUntilState(GameState::WaitForPopup, 3));
    EXPECT_TRUE(lm().timeTicker.Running());
    ASSERT_TRUE(RunUntilState(GameState::Playing, 3));
    RunSeconds(0.5);  // between two ticks
    const int start = lm().Limit;
    EXPECT_EQ(start, 60);
    RunSeconds(3);
    EXPECT_EQ(lm().Limit, start - 3);

    lm().SetGameStatus(GameState::Pause);
    RunSeconds(3);
    EXPECT_EQ(lm().Limit, start - 3) << "paused time does not count";
    lm().SetGameStatus(GameState::Playing);
    RunSeconds(2);
    EXPECT_EQ(lm().Limit, start - 5);
}

TEST_F(FlowResultTest, TheFirstFrameOfPlayShowsTheWholeLimitAndTheFirstSecondEndsASecondLater) {
    SetLevelText(5, kTimeLevel);
    StartLevel(5);
    ASSERT_TRUE(RunUntilState(GameState::Playing, 5));
    engine::Engine::Get().RunFrame();  // the HUD writes its label in the frame after
    EXPECT_EQ(lm().Limit, 60);
    EXPECT_EQ(Object("Level/Canvas/Hud/Bar/Limit").GetComponent<engine::Text>()->text, "01:00");
    RunSeconds(0.95);
    EXPECT_EQ(lm().Limit, 60) << "not a whole second played yet";
    RunSeconds(0.1);
    EXPECT_EQ(lm().Limit, 59);
}

TEST_F(FlowResultTest, TimeTickerWaitsForFallingPiecesBeforeJudging) {
    SetLevelText(5, kTimeLevel);
    StartLevel(5);
    ASSERT_TRUE(RunUntilState(GameState::Playing, 5));
    RunSeconds(0.5);
    game::Item* piece = lm().GetItems().front();
    piece->falling = true;
    lm().Limit = 1;
    RunSeconds(1);
    EXPECT_EQ(lm().Limit, 0);
    EXPECT_EQ(lm().gameStatus(), GameState::Playing) << "no judgement while pieces fall";
    piece->falling = false;
    RunSeconds(1);
    EXPECT_EQ(lm().Limit, 0) << "a run-out limit is set back to 0";
    EXPECT_EQ(lm().gameStatus(), GameState::PreFailed);
}

TEST_F(FlowResultTest, TimeTickerEndsOnTheMap) {
    SetLevelText(5, kTimeLevel);
    StartLevel(5);
    ASSERT_TRUE(RunUntilState(GameState::Playing, 5));
    lm().SetGameStatus(GameState::Map);
    RunSeconds(1.1);
    EXPECT_FALSE(lm().timeTicker.Running());
}

TEST_F(FlowResultTest, ASecondTimeLevelWithoutTheMapStillCountsOneASecond) {
    SetLevelText(5, kTimeLevel);
    SetLevelText(6, kTimeLevel);
    StartLevel(5);
    ASSERT_TRUE(RunUntilState(GameState::Playing, 5));
    lm().SetGameStatus(GameState::PrePlayNextLevel);  // as after a win: no Map in between
    lm().SetGameStatus(GameState::PrepareGame);
    EXPECT_EQ(lm().currentLevel, 6);
    ASSERT_TRUE(RunUntilState(GameState::Playing, 5));
    RunSeconds(0.5);
    const int start = lm().Limit;
    RunSeconds(4);
    EXPECT_EQ(lm().Limit, start - 4);
}

struct RatingCase {
    int every;
    int counter;
    int rated;
    bool shown;
};

TEST_F(FlowResultTest, RatingPromptEveryNthPreparationUntilRated) {
    const RatingCase cases[] = {
        {3, 3, 0, true},  {3, 6, 0, true},  {3, 4, 0, false},  {3, 0, 0, false},
        {3, 3, 1, false}, {0, 3, 0, false}, {-1, 2, 0, false}, {1, 1, 0, true},
    };
    int shown = 0;
    lm().hooks.showRate = [&] { ++shown; };
    for (const RatingCase& c : cases) {
        for (GameState entry : {GameState::Map, GameState::PrePlayNextLevel}) {
            SCOPED_TRACE(testing::Message() << "every " << c.every << " counter " << c.counter << " rated " << c.rated
                                            << " entry " << game::GameStateName(entry));
            lm().hooks.showRateEvery = [&] { return c.every; };
            lm().passLevelCounter = c.counter;
            store().SetInt("Rated", c.rated);
            shown = 0;
            lm().SetGameStatus(entry);
            EXPECT_EQ(shown, c.shown ? 1 : 0);
        }
    }
}

TEST_F(FlowResultTest, PreparationsCountTowardsTheRatingPrompt) {
    int shown = 0;
    lm().hooks.showRate = [&] { ++shown; };
    lm().hooks.showRateEvery = [] { return 2; };
    for (int i = 0; i < 4; ++i) {
        StartLevel(1);
        lm().SetGameStatus(GameState::Map);
    }
    EXPECT_EQ(lm().passLevelCounter, 4);
    EXPECT_EQ(shown, 2);
}

struct CameraCase {
    float width, height, size;
};

TEST_F(FlowResultTest, MapCameraSizeFollowsTheScreenShape) {
    const CameraCase cases[] = {
        {1080, 1920, 5.3f}, {1080, 2340, 5.3f}, {720, 1280, 5.3f},  {800, 1280, 6.25f}, {720, 1080, 5.9f},
        {768, 1024, 5.25f}, {600, 1000, 6.6f},  {1024, 1280, 4.9f}, {1000, 1000, 5.3f}, {1440, 3200, 5.3f},
    };
    for (const CameraCase& c : cases) {
        EXPECT_FLOAT_EQ(LevelManager::MapCameraSize(c.width, c.height), c.size) << c.width << " x " << c.height;
    }
    platform.SetWindowSize({800, 1280});
    StartLevel(1);
    EXPECT_FLOAT_EQ(lm().GetComponent<engine::Camera>()->orthographicSize, 8.2f);
    lm().SetGameStatus(GameState::Map);
    EXPECT_FLOAT_EQ(lm().GetComponent<engine::Camera>()->orthographicSize, 6.25f);
}

}  // namespace
