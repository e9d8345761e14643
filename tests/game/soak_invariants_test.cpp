// The soak's rules must see the faults they are there for, and a soak must replay from its
// seed and shrink to the actions that matter.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/core/level_manager.h"
#include "game/playtest/scenario_runner.h"
#include "game/playtest/soak_invariants.h"
#include "game/playtest/soak_runner.h"
#include "game/profile/init_script.h"
#include "tests/support/game_fixture.h"

namespace {

using game::soak::InvariantChecker;

// Breaks one fact of a settled board or of the counters at a time and expects the checker's
// message to name it, then covers whole soak runs: replay from a seed, shrinking and skip lists.
// The rule tests play a level in this process and share its static state, such as the input lock
// and the counters, so each one puts back what it broke before checking again. The run tests hand
// options to a child process and compare the reports that come back.
class SoakRulesTest : public GameTest {
protected:
    void PlayToRest() {
        PlayLevel(1);
        ASSERT_TRUE(engine::Engine::Get().RunUntil([] { return game::BoardSettled(); }, 20));
    }
    // Two cells side by side that both hold a piece.
    std::pair<game::Square*, game::Square*> NeighbourPieces() {
        // Takes the first pair in row order. Stopping at col + 1 < maxCols keeps the right-hand
        // cell on the board, and the first of the pair is the left one.
        for (int row = 0; row < lm().maxRows; ++row) {
            for (int col = 0; col + 1 < lm().maxCols; ++col) {
                game::Square* a = lm().GetSquare(col, row, false);
                game::Square* b = lm().GetSquare(col + 1, row, false);
                if (a && b && a->GetItem() && b->GetItem()) return {a, b};
            }
        }
        // The function returns a value, so it cannot use a fatal assertion. It returns two nulls
        // instead, and callers need to test only the first.
        ADD_FAILURE() << "no two pieces side by side";
        return {nullptr, nullptr};
    }
};

TEST_F(SoakRulesTest, BoardAtRestPassesAndEachBrokenLinkIsNamed) {
    PlayToRest();
    ASSERT_EQ(InvariantChecker::CheckBoard(), "");
    struct Case {
        const char* name;
        std::function<void(game::Square&, game::Square&)> breakIt;
        const char* expected;
    };
    auto [pa, pb] = NeighbourPieces();
    ASSERT_NE(pa, nullptr);
    // The expected texts are built from the pair found. With cells (2, 0) and (3, 0), the first
    // case looks for "cell (2, 0) holds a piece whose cell is (3, 0)".
    const std::string at = "(" + std::to_string(pa->col) + ", " + std::to_string(pa->row) + ")";
    const std::string right = "(" + std::to_string(pb->col) + ", " + std::to_string(pb->row) + ")";
    const std::string movedAway = "cell " + at + " holds a piece whose cell is " + right;
    const std::string forgotten = "says its cell is " + at + ", which holds nothing";
    // The cases hold bare pointers into movedAway and forgotten, so those strings must outlive the
    // loop.
    const Case cases[] = {
        {"piece points at another cell", [](game::Square& a, game::Square& b) { a.GetItem()->square = &b; },
         movedAway.c_str()},
        {"cell forgets its piece", [](game::Square& a, game::Square&) { a.item.reset(); }, forgotten.c_str()},
        {"piece in a solid cell", [](game::Square& a, game::Square&) { a.type = game::SquareTypes::SOLIDBLOCK; },
         "cannot hold a piece"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::Square& a = *pa;
        game::Square& b = *pb;
        // Fetched before the break, because the second case empties the cell and the piece could
        // no longer be reached through it.
        game::Item* piece = a.GetItem();
        ASSERT_NE(piece, nullptr);
        const game::SquareTypes type = a.type;
        c.breakIt(a, b);
        EXPECT_NE(InvariantChecker::CheckBoard().find(c.expected), std::string::npos) << InvariantChecker::CheckBoard();
        // Restores the cell's piece, the piece's cell and the type whichever one was broken, so
        // one repair serves every case. The check that follows proves the next case starts from a
        // sound board.
        a.item = piece->Self<game::Item>();
        piece->square = &a;
        a.type = type;
        EXPECT_EQ(InvariantChecker::CheckBoard(), "");
    }
}

TEST_F(SoakRulesTest, SwapInFlightIsAllowedItsCrossedLinksButOnlyUnderTheLock) {
    PlayToRest();
    auto [pa, pb] = NeighbourPieces();
    ASSERT_NE(pa, nullptr);
    game::Square& a = *pa;
    game::Square& b = *pb;
    // What the swap routine does first: the cells take each other's piece, the pieces not yet.
    engine::Ref<game::Item> x = a.item, y = b.item;
    // Each cell now holds a piece whose own link still names the other cell, the same mismatch
    // that is reported on a board at rest.
    a.item = y;
    b.item = x;
    game::LevelManager::DragBlocked = true;
    EXPECT_EQ(InvariantChecker::CheckBoard(), "");
    // Only the lock changes between the two checks, so it alone decides whether the crossed links
    // are accepted.
    game::LevelManager::DragBlocked = false;
    EXPECT_NE(InvariantChecker::CheckBoard(), "");
    a.item = x;
    b.item = y;
}

TEST_F(SoakRulesTest, LockHeldInPlayIsBoundedAndPauseDoesNotCount) {
    PlayToRest();
    // The checker adds up locked time from call to call, so the whole test must use this one
    // object.
    InvariantChecker checker(2.0);
    game::LevelManager::DragBlocked = true;
    for (int k = 0; k < 100; ++k) EXPECT_EQ(checker.Check(1.0 / 60), "");  // 1.7 s
    for (int k = 0; k < 600; ++k) EXPECT_EQ(checker.Check(0), "");         // paused: no scaled time
    std::string broken;
    // Thirty more frames bring the total to 130/60, about 2.17 s, past the 2 s limit. Had the 600
    // paused frames counted, the loop above would have failed. Stopping at the first message keeps
    // a later call from overwriting it.
    for (int k = 0; k < 30 && broken.empty(); ++k) broken = checker.Check(1.0 / 60);
    EXPECT_NE(broken.find("input locked"), std::string::npos) << broken;
    game::LevelManager::DragBlocked = false;
    EXPECT_EQ(checker.Check(1.0 / 60), "");
}

TEST_F(SoakRulesTest, CountersAndStatesOutsideTheirRangesAreReported) {
    PlayToRest();
    ASSERT_NE(game::InitScript::Instance, nullptr);
    struct Case {
        const char* name;
        std::function<void()> breakIt, mend;
        const char* expected;
    };
    const int cap = game::InitScript::Instance->CapOfLife;
    // Each mend sets a legal value, not the one from before the break. The last case changes state
    // and limit together, so its mend must reset both.
    const Case cases[] = {
        {"lives over the cap", [cap] { game::InitScript::Lifes = cap + 1; }, [] { game::InitScript::Lifes = 1; },
         "lives"},
        {"lives below 0", [] { game::InitScript::Lifes = -1; }, [] { game::InitScript::Lifes = 1; }, "lives -1"},
        {"gems below 0", [] { game::InitScript::Coins = -3; }, [] { game::InitScript::Coins = 0; }, "gems -3"},
        {"boost stock below 0", [this] { store().SetInt("Stripes", -1); }, [this] { store().SetInt("Stripes", 0); },
         "boost stock Stripes"},
        {"state never entered", [this] { lm().GameStatus = game::GameState::Highscore; },
         [this] { lm().GameStatus = game::GameState::Playing; }, "never enters"},
        {"limit left negative after play", [this] { lm().GameStatus = game::GameState::GameOver, lm().Limit = -2; },
         [this] { lm().GameStatus = game::GameState::Playing, lm().Limit = 5; }, "Limit -2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new checker for each case, so nothing gathered in one carries into the next. Passing 0
        // adds no play time.
        InvariantChecker checker;
        c.breakIt();
        EXPECT_NE(checker.Check(0).find(c.expected), std::string::npos) << checker.Check(0);
        c.mend();
        EXPECT_EQ(checker.Check(0), "");
    }
}

// Derives from the plain test class, not the game fixture, since the game runs in the child
// process.
class SoakRunTest : public ::testing::Test {
protected:
    game::soak::SoakOptions Options(uint64_t seed, int64_t frames) {
        game::soak::SoakOptions o;
        o.seed = seed;
        o.frames = frames;
        o.assetsRoot = ORCHARDIA_ASSETS_DIR;
        return o;
    }
};

TEST_F(SoakRunTest, SameSeedPlaysTheSameGame) {
    // Each run in its own child process, as the shrinking replays run.
    const auto first = game::soak::RunSoakInChild(Options(5, 2500));
    const auto again = game::soak::RunSoakInChild(Options(5, 2500));
    const auto other = game::soak::RunSoakInChild(Options(6, 2500));
    ASSERT_FALSE(first.violated) << first.violation;
    // Two runs that did almost nothing would match trivially, so a fair number of actions is
    // required first.
    ASSERT_GT(first.actions.size(), 20u);
    EXPECT_EQ(first.digest, again.digest);
    // Fatal, because the loop below indexes both lists by the first one's size.
    ASSERT_EQ(first.actions.size(), again.actions.size());
    for (size_t k = 0; k < first.actions.size(); ++k) EXPECT_EQ(first.actions[k].what, again.actions[k].what);
    // Guards against a digest that ignores the run and would match for any seed.
    EXPECT_NE(first.digest, other.digest);
}

TEST_F(SoakRunTest, AFaultShrinksToFewActionsAndReplaysFromTheSkipList) {
    // A planted fault: gems go negative once a wall-clock jump has been played.
    auto options = Options(3, 6000);
    // Looks through all actions so far, so once a jump has been played the gems are set negative
    // again on every call. Skipped actions stay in the list with a flag; without that test, a
    // left-out jump would still cause the fault.
    options.afterFrame = [](int64_t, const game::soak::SoakReport& soFar) {
        for (const auto& a : soFar.actions) {
            if (a.kind == game::soak::ActionKind::ClockJump && !a.skipped) game::InitScript::Coins = -1;
        }
    };
    const auto failing = game::soak::RunSoakInChild(options);
    ASSERT_TRUE(failing.violated);
    ASSERT_GT(failing.actions.size(), 3u) << "the fault should come after several other actions";
    const auto shrunk = game::soak::Shrink(options, failing, 120);
    // What the monkey does next depends on the screen, so leaving actions out can change later
    // ones; the shrunk run still needs its clock jump and far fewer of the rest.
    EXPECT_LE(shrunk.kept.size() * 2, failing.actions.size());
    EXPECT_TRUE(shrunk.report.violated);
    bool jumped = false;
    for (const auto& a : shrunk.report.actions)
        jumped = jumped || (!a.skipped && a.kind == game::soak::ActionKind::ClockJump);
    EXPECT_TRUE(jumped);

    // The list names the actions to leave out, so it needs the original run's action count to
    // cover those after the last one kept.
    const std::string skip = game::soak::SkipList(shrunk.kept, static_cast<int64_t>(failing.actions.size()));
    std::vector<std::pair<int64_t, int64_t>> ranges;
    ASSERT_TRUE(game::soak::ParseSkipList(skip, ranges));
    // The copy keeps the seed and the planted fault; only the length and the skip rule change.
    auto replay = options;
    // One more than the frame's number, so that with frames counted from 0 a violation at frame
    // 500 is still reached.
    replay.frames = shrunk.report.violationFrame + 1;
    // Holds its own copy of the ranges. Both ends are included, so 4-8 leaves out 4 and 8 as well.
    replay.skip = [ranges](int64_t i) {
        for (auto [a, b] : ranges) {
            if (i >= a && i <= b) return true;
        }
        return false;
    };
    const auto again = game::soak::RunSoakInChild(replay);
    EXPECT_TRUE(again.violated);
    EXPECT_EQ(again.violationFrame, shrunk.report.violationFrame);
    const std::string scenario = game::soak::ScenarioFile(options, shrunk.report, skip);
    EXPECT_NE(scenario.find("orchardia-lab soak --seed 3 --frames"), std::string::npos) << scenario;
    EXPECT_NE(scenario.find("--skip " + skip), std::string::npos);
}

TEST(SoakSkipList, RangesRoundTripAndBadListsAreRefused) {
    // Of actions 0 to 11, all but 2, 3 and 9 are listed; the closing 10-11 comes from the count of
    // 12. Keeping everything gives an empty list.
    EXPECT_EQ(game::soak::SkipList({2, 3, 9}, 12), "0-1,4-8,10-11");
    EXPECT_EQ(game::soak::SkipList({0, 1, 2}, 3), "");
    std::vector<std::pair<int64_t, int64_t>> ranges;
    // A lone number is read as a range of one, so 10 becomes {10, 10}.
    ASSERT_TRUE(game::soak::ParseSkipList("0-1,4-8,10", ranges));
    EXPECT_EQ(ranges, (std::vector<std::pair<int64_t, int64_t>>{{0, 1}, {4, 8}, {10, 10}}));
    // In order: not a number, no end, end before start, an empty entry, no start, and trailing
    // text after a valid range.
    for (const char* bad : {"x", "3-", "5-2", "1,,2", "-4", "2-3x"}) {
        std::vector<std::pair<int64_t, int64_t>> r;
        EXPECT_FALSE(game::soak::ParseSkipList(bad, r)) << bad;
    }
}

}  // namespace
