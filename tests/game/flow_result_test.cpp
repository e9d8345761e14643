// Win or lose as a swap decides it, the last chance, the seconds of a time level, the rating
// check and the map camera.
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/profile/init_script.h"
#include "tests/game/targets_fixture.h"

using game::GameState;
using game::LevelManager;

namespace {

// A full 9 x 9 time level of plain cells: 60 seconds, one star at 100 points.
const std::string kTimeLevel = [] {
    // Rows are appended in a loop so that their number matches the 9 in SIZE. LIMIT 1/60 is a
    // limit in seconds, where LIMIT 0/n is one in moves.
    std::string text = "MODE 0\nSIZE 9/9\nLIMIT 1/60\nCOLOR LIMIT 5\nSTARS 100/200/300\n";
    for (int row = 0; row < 9; ++row) text += "10 10 10 10 10 10 10 10 10\n";
    return text;
}();

class FlowResultTest : public LevelInPlay {
protected:
    // The player drags the piece the rules' hint names, as the game's hint shows it.
    void SwapTheHint() {
        // FindHint fills in the piece's column and row and the step to its neighbour, which are
        // the four arguments Swap takes.
        game::RulesMove hint;
        ASSERT_TRUE(lm().board.rules.FindHint(&hint));
        ASSERT_TRUE(Swap(hint.col, hint.row, hint.dc, hint.dr));
    }
    // A tap on a widget of a menu.
    void TapWidget(const std::string& path) {
        // The point is taken once, so press and release hit the same spot even if the widget moves
        // in the frame between them.
        const engine::Vec2 at = engine::Canvas::CanvasPointOf(Object(path));
        // Press and release are queued one at a time with a frame run after each, so the game sees
        // them in two separate frames.
        for (auto kind : {engine::PlatformEvent::Kind::PointerDown, engine::PlatformEvent::Kind::PointerUp}) {
            engine::PlatformEvent e;
            e.kind = kind;
            e.position = at;
            platform.Queue(e);
            engine::Engine::Get().RunFrame();
        }
    }
};

// What the level should have come to once the swap has been played out. Wins stands for two game
// states, because the end of a won level passes through both.
enum class Outcome { PlaysOn, Wins, Fails };

// The level text sets goal, limit and star scores, and rows sets the pieces lying on it, so one
// arrangement of pieces can serve many goals.
struct ResultCase {
    const char* what;
    std::string level;
    std::vector<std::string> rows;
    Outcome outcome;
};

// The swap of (1, 3) down on PlainRows makes one run of three colour-0 pieces along the
// bottom row, worth 30 points, and the cascade ends there.
TEST_F(FlowResultTest, TheSwapsResultIsJudgedByGoalLimitAndOneStarScore) {
    const std::vector<std::string> plain = PlainRows();
    // An ingredient over the run falls out of the bottom row; one in the top corner stays.
    std::vector<std::string> ingredientFalls = plain, ingredientStays = plain;
    // The ingredient lies in column 0 just above the bottom row. The swap clears the piece below
    // it, so it drops into the bottom row and leaves the board.
    ingredientFalls[3] = "I1 0 4 1 3";
    ingredientStays[0] = "0 1 2 3 I1";
    // The counts belong to two slots: one ingredient is wanted in the first and none in the
    // second.
    const std::string ingredient = "COLLECT COUNT 1/0\nCOLLECT ITEMS 1/0\n";
    // The third argument of Level is the number of moves, so with 1 the swap spends the last one.
    // The run's 30 points meet a one-star score of 30 but not one of 40, which fixes that reaching
    // the score exactly is enough. A block at (1, 4) lies under the run and is cleared, while one
    // at (4, 0) is out of its reach. Three pieces of the first colour meet a count of 3 and exceed
    // a count of 2, and both finish that slot.
    const ResultCase cases[] = {
        {"score goal with moves left never ends early", Level(0, 0, 3, "10/20/30"), plain, Outcome::PlaysOn},
        {"score goal at the limit with one star wins", Level(0, 0, 1, "30/2000/3000"), plain, Outcome::Wins},
        {"score goal at the limit below one star fails", Level(0, 0, 1, "40/2000/3000"), plain, Outcome::Fails},
        {"blocks cleared with one star wins at once", WithCell(Level(3, 0, 3, "10/2000/3000"), 1, 4, "20"), plain,
         Outcome::Wins},
        {"blocks cleared below one star plays on", WithCell(Level(3, 0, 3, "1000/2000/3000"), 1, 4, "20"), plain,
         Outcome::PlaysOn},
        {"blocks cleared below one star fails at the limit", WithCell(Level(3, 0, 1, "1000/2000/3000"), 1, 4, "20"),
         plain, Outcome::Fails},
        {"blocks left at the limit fail", WithCell(Level(3, 0, 1, "10/20/30"), 4, 0, "20"), plain, Outcome::Fails},
        {"blocks left with moves play on", WithCell(Level(3, 0, 2, "10/20/30"), 4, 0, "20"), plain, Outcome::PlaysOn},
        {"collect with one slot still open plays on",
         Level(1, 0, 5, "10/20/30", "COLLECT COUNT 3/2\nCOLLECT ITEMS 1/2\n"), plain, Outcome::PlaysOn},
        {"collect done wins", Level(1, 0, 5, "10/20/30", "COLLECT COUNT 3/0\nCOLLECT ITEMS 1/0\n"), plain,
         Outcome::Wins},
        {"collect overshoot counts as done", Level(1, 0, 5, "10/20/30", "COLLECT COUNT 2/0\nCOLLECT ITEMS 1/0\n"),
         plain, Outcome::Wins},
        {"ingredients left at the limit fail", Level(2, 0, 1, "10/20/30", ingredient), ingredientStays, Outcome::Fails},
        {"ingredients down with one star win", Level(2, 0, 3, "10/20/30", ingredient), ingredientFalls, Outcome::Wins},
        {"ingredients down below one star play on", Level(2, 0, 3, "1000/2000/3000", ingredient), ingredientFalls,
         Outcome::PlaysOn},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.what);
        LoadGameScene();  // no menu of the case before is left open
        Play(c.level, c.rows);
        // Each case makes this one swap, so the outcomes differ only through goal, limit, star
        // score and the ingredient's place.
        ASSERT_TRUE(Swap(1, 3, 0, 1));
        ASSERT_TRUE(Settle(30)) << "a won level's end is shown to the last stripe";
        // Collected pieces land on the goal panel about a second later; the level is judged then.
        RunSeconds(2);
        // The state is read once, after all waiting, and both the check and its message use that
        // reading.
        const GameState state = lm().gameStatus();
        switch (c.outcome) {
            case Outcome::PlaysOn: EXPECT_EQ(state, GameState::Playing); break;
            case Outcome::Wins:
                EXPECT_TRUE(state == GameState::PreWinAnimations || state == GameState::Win) << GameStateName(state);
                break;
            case Outcome::Fails:
                EXPECT_EQ(state, GameState::PreFailed);
                EXPECT_TRUE(IsOpen("CanvasGlobal/PreFailed"));
                break;
        }
        // Holds for each outcome: spending the last move leaves 0, not a negative count.
        EXPECT_GE(lm().Limit, 0);
    }
}

TEST_F(FlowResultTest, TheLastChanceGivesMoreMovesAndPlayGoesOn) {
    SetLevelText(5, [] {
        // One move and a one-star score of 100000 make sure that the first swap ends in the
        // last-chance offer and not in a win.
        std::string text = "MODE 0\nSIZE 9/9\nLIMIT 0/1\nCOLOR LIMIT 5\nSTARS 100000/200000/300000\n";
        for (int row = 0; row < 9; ++row) text += "10 10 10 10 10 10 10 10 10\n";
        return text;
    }());
    PlayLevel(5);
    ASSERT_TRUE(Settle());
    SwapTheHint();
    ASSERT_TRUE(RunUntilState(GameState::PreFailed, 5));
    EXPECT_EQ(lm().Limit, 0);
    EXPECT_TRUE(IsOpen("CanvasGlobal/PreFailed"));
    // Set once the offer is up, so the later balance of 100 less FailedCost shows that the
    // purchase was paid exactly once.
    game::InitScript::Coins = 100;
    RunSeconds(3);  // the offer's banner comes in and waits
    TapWidget("CanvasGlobal/PreFailed/Buy");
    EXPECT_EQ(lm().gameStatus(), GameState::Playing);
    // The rules keep a state of their own beside the manager's. Both must be back in Playing, or
    // the next swap would not be played.
    EXPECT_EQ(lm().board.rules.State(), game::RulesState::Playing);
    // The limit had run down to 0, so after the purchase it equals the extra moves alone.
    EXPECT_EQ(lm().Limit, lm().ExtraFailedMoves);
    EXPECT_EQ(game::InitScript::Coins, 100 - lm().FailedCost);
    ASSERT_TRUE(Settle());
    SwapTheHint();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(lm().Limit, lm().ExtraFailedMoves - 1) << "the next swap plays and costs a move";
    EXPECT_EQ(lm().gameStatus(), GameState::Playing);
}

TEST_F(FlowResultTest, TimeCountsOnlyWhilePlaying) {
    SetLevelText(5, kTimeLevel);
    StartLevel(5);
    EXPECT_EQ(lm().Limit, 60);
    ASSERT_TRUE(RunUntilState(GameState::WaitForPopup, 3));
    RunSeconds(0.5);
    EXPECT_EQ(lm().Limit, 60) << "the entry does not count";
    ASSERT_TRUE(RunUntilState(GameState::Playing, 3));
    // Readings are taken half a second away from a tick, so that frame rounding cannot add or lose
    // one. From 0.5 to 3.5 seconds of play the ticks at 1, 2 and 3 fall, giving 57. After the
    // pause, play goes on to 5.5 and the ticks at 4 and 5 give 55.
    RunSeconds(0.5);  // between two seconds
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
    // The rules' own count must agree with the one the manager shows, also after a pause.
    EXPECT_EQ(lm().board.rules.Limit(), lm().Limit);
}

TEST_F(FlowResultTest, TheFirstFrameOfPlayShowsTheWholeLimitAndTheFirstSecondEndsASecondLater) {
    SetLevelText(5, kTimeLevel);
    StartLevel(5);
    ASSERT_TRUE(RunUntilState(GameState::Playing, 5));
    engine::Engine::Get().RunFrame();  // the HUD writes its label in the frame after
    EXPECT_EQ(lm().Limit, 60);
    EXPECT_EQ(Object("Level/Canvas/Hud/Bar/Limit").GetComponent<engine::Text>()->text, "01:00");
    // The two waits enclose the first tick: after 0.95 seconds it has not come, and after 1.05 it
    // has.
    RunSeconds(0.95);
    EXPECT_EQ(lm().Limit, 60) << "not a whole second played yet";
    RunSeconds(0.1);
    EXPECT_EQ(lm().Limit, 59);
}

TEST_F(FlowResultTest, TheLastSecondWaitsForFallingPiecesBeforeJudging) {
    SetLevelText(5, [] {
        std::string text = kTimeLevel;
        // Works on a copy, so the shared text stays as it is for the other tests. The 10 is the
        // length of "LIMIT 1/60".
        return text.replace(text.find("LIMIT 1/60"), 10, "LIMIT 1/2");
    }());
    StartLevel(5);
    ASSERT_TRUE(RunUntilState(GameState::Playing, 5));
    // A swap as the last second starts: the pieces that refill its run are still falling
    // when the second ends.
    ASSERT_TRUE(engine::Engine::Get().RunUntil([&] { return lm().Limit == 1; }, 3));
    SwapTheHint();
    // Becomes true only if some frame shows the time used up, play still on and pieces moving. The
    // final state alone could not tell a late judgement from an immediate one.
    bool judgedLater = false;
    ASSERT_TRUE(engine::Engine::Get().RunUntil(
        [&] {
            // This is checked before the state is returned, so the frames that lead up to the
            // judgement are all looked at.
            if (lm().Limit == 0 && lm().gameStatus() == GameState::Playing && !lm().board.AtRest()) judgedLater = true;
            return lm().gameStatus() != GameState::Playing;
        },
        5));
    EXPECT_TRUE(judgedLater) << "no judgement while pieces fall";
    EXPECT_EQ(lm().Limit, 0) << "a run-out limit stays at 0";
    EXPECT_EQ(lm().gameStatus(), GameState::PreFailed);
}

TEST_F(FlowResultTest, TimeStopsOnTheMap) {
    SetLevelText(5, kTimeLevel);
    StartLevel(5);
    ASSERT_TRUE(RunUntilState(GameState::Playing, 5));
    RunSeconds(0.5);
    lm().SetGameStatus(GameState::Map);
    // Read after the write of Map, so a tick that fell before leaving the level does not count
    // against the three seconds that follow.
    const int left = lm().board.rules.Limit();
    RunSeconds(3);
    EXPECT_EQ(lm().board.rules.Limit(), left);
    EXPECT_EQ(lm().gameStatus(), GameState::Map);
}

// Guards against the first level's clock running on beside the second's. Two clocks would take 8
// off the limit in 4 seconds, not 4.
TEST_F(FlowResultTest, ASecondTimeLevelWithoutTheMapStillCountsOneASecond) {
    SetLevelText(5, kTimeLevel);
    SetLevelText(6, kTimeLevel);
    StartLevel(5);
    ASSERT_TRUE(RunUntilState(GameState::Playing, 5));
    lm().SetGameStatus(GameState::PrePlayNextLevel);  // as after a win: no Map in between
    // Prepares the level directly, without waiting for the menu that normally opens a second after
    // the state before.
    lm().SetGameStatus(GameState::PrepareGame);
    EXPECT_EQ(lm().currentLevel, 6);
    ASSERT_TRUE(RunUntilState(GameState::Playing, 5));
    RunSeconds(0.5);
    const int start = lm().Limit;
    RunSeconds(4);
    EXPECT_EQ(lm().Limit, start - 4);
}

// The first three fields are what the decision depends on: the interval the hook returns, the
// number of preparations so far and the stored Rated flag.
struct RatingCase {
    int every;
    int counter;
    int rated;
    bool shown;
};

TEST_F(FlowResultTest, RatingPromptEveryNthPreparationUntilRated) {
    // The prompt needs a positive interval, a counter above 0 that the interval divides, and Rated
    // at 0. With an interval of 3, counters 3 and 6 show it and 4 does not. Counter 0 would divide
    // evenly but is left out, and intervals of 0 and -1 turn the prompt off.
    const RatingCase cases[] = {
        {3, 3, 0, true},  {3, 6, 0, true},  {3, 4, 0, false},  {3, 0, 0, false},
        {3, 3, 1, false}, {0, 3, 0, false}, {-1, 2, 0, false}, {1, 1, 0, true},
    };
    int shown = 0;
    lm().hooks.showRate = [&] { ++shown; };
    for (const RatingCase& c : cases) {
        // Both ways of coming back from a level must reach the same decision, so each row is run
        // through each of them.
        for (GameState entry : {GameState::Map, GameState::PrePlayNextLevel}) {
            SCOPED_TRACE(testing::Message() << "every " << c.every << " counter " << c.counter << " rated " << c.rated
                                            << " entry " << game::GameStateName(entry));
            lm().hooks.showRateEvery = [&] { return c.every; };
            // Put back before each write, so the row's numbers hold whatever the previous entry
            // left behind.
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
    // The counter goes from 1 to 4 and the map is entered after each step. With an interval of 2
    // the prompt comes at 2 and at 4, hence two showings.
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

// Checks the calculation by itself first, then that the camera in the scene really receives it.
// The screens range from a square to 1440 x 3200, and both of these ends give 5.3.
TEST_F(FlowResultTest, MapCameraSizeFollowsTheScreenShape) {
    const CameraCase cases[] = {
        {1080, 1920, 5.3f}, {1080, 2340, 5.3f}, {720, 1280, 5.3f},  {800, 1280, 6.25f}, {720, 1080, 5.9f},
        {768, 1024, 5.25f}, {600, 1000, 6.6f},  {1024, 1280, 4.9f}, {1000, 1000, 5.3f}, {1440, 3200, 5.3f},
    };
    for (const CameraCase& c : cases) {
        EXPECT_FLOAT_EQ(LevelManager::MapCameraSize(c.width, c.height), c.size) << c.width << " x " << c.height;
    }
    // The window is set before the level starts. In the level the size is 8.2, and back on the map
    // it is the 6.25 that the table gives for this shape.
    platform.SetWindowSize({800, 1280});
    StartLevel(1);
    EXPECT_FLOAT_EQ(lm().GetComponent<engine::Camera>()->orthographicSize, 8.2f);
    lm().SetGameStatus(GameState::Map);
    EXPECT_FLOAT_EQ(lm().GetComponent<engine::Camera>()->orthographicSize, 6.25f);
}

}  // namespace
