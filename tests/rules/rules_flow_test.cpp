// The rules core over whole levels: refill and reshuffle, winning and losing on moves and on
// time, stars, the same seed giving the same game, and every shipped level played to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/playtest/core_bots.h"
#include "tests/rules/rules_board_text.h"

namespace {

using rules_test::Board;
using rules_test::Level;
using rules_test::LevelText;
using rules_test::Pieces;

// No run of three anywhere, and every cell that can hold a piece holds one.
void ExpectFullWithoutRuns(const game::RulesCore& core) {
    for (int row = 0; row < core.Rows(); ++row) {
        for (int col = 0; col < core.Cols(); ++col) {
            const game::RulesCell& cell = core.Cell(col, row);
            const bool holds = cell.type != game::SquareTypes::NONE && cell.type != game::SquareTypes::SOLIDBLOCK &&
                               cell.type != game::SquareTypes::UNDESTROYABLE &&
                               cell.type != game::SquareTypes::THRIVING;
            EXPECT_EQ(core.HasPiece(col, row), holds) << col << "," << row;
            const game::RulesPiece& p = core.Piece(col, row);
            if (p.id == 0 || p.type == game::ItemsTypes::INGREDIENT) continue;
            auto same = [&](int c, int r) {
                return core.On(c, r) && core.HasPiece(c, r) && core.Piece(c, r).color == p.color &&
                       core.Piece(c, r).type != game::ItemsTypes::INGREDIENT;
            };
            EXPECT_FALSE(same(col + 1, row) && same(col + 2, row)) << "row run at " << col << "," << row;
            EXPECT_FALSE(same(col, row + 1) && same(col, row + 2)) << "column run at " << col << "," << row;
        }
    }
}

TEST(RulesFlow, TheBoardIsDealtAndRefilledFullWithoutRuns) {
    game::RulesCore core;
    ASSERT_TRUE(
        core.Start(Level(LevelText(9, 9, "MODE 0\nLIMIT 0/30\nCOLOR LIMIT 6\nSTARS 100000/200000/300000\n")), {}, 3));
    ExpectFullWithoutRuns(core);
    std::vector<game::RulesMove> swaps;
    for (int i = 0; i < 10; ++i) {
        core.ListSwaps(swaps);
        ASSERT_FALSE(swaps.empty());
        ASSERT_TRUE(core.Swap(swaps[swaps.size() / 2]));
        ExpectFullWithoutRuns(core);
    }
    EXPECT_EQ(core.Limit(), 20);
}

TEST(RulesFlow, ABoardWithoutAMoveIsReshuffledAndKeepsItsSpecials) {
    game::RulesCore core = Board(LevelText(4, 3, "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 4\nSTARS 1/2/3\n"),
                                 "0 1 2 3\n2 3 0v 1\n0 1 2 3");
    ASSERT_FALSE(core.FindHint());
    core.Reshuffle();
    EXPECT_EQ(core.State(), game::RulesState::Playing);
    EXPECT_EQ(core.Piece(2, 1).type, game::ItemsTypes::VERTICAL_STRIPPED);
    ExpectFullWithoutRuns(core);
}

TEST(RulesFlow, TheHintIsTheLowestColourFirst) {
    // Colour 2 can be made in column 0, colour 1 only further right: the hint shows colour 1.
    game::RulesCore core = Board(LevelText(5, 3), "2 0 3 1 4\n2 3 4 0 1\n0 2 0 1 3");
    game::RulesMove hint;
    ASSERT_TRUE(core.FindHint(&hint));
    EXPECT_EQ(core.Piece(hint.col, hint.row).color, 1);
    EXPECT_TRUE(core.SwapStands(hint));
}

struct EndCase {
    const char* name;
    const char* head;
    const char* pieces;  // a run of three by dragging (0, 0) right, when `swap`
    bool swap;
    double idle;  // seconds left to pass afterwards
    game::RulesState state;
    int stars;
};

// Collected pieces and layers fly to the goal panel for about a second, and the level is
// judged when they land: the cases let two seconds pass after their swap.
const EndCase kEnds[] = {
    {"blocks cleared with the one-star score win", "MODE 3\nLIMIT 0/5\nCOLOR LIMIT 5\nSTARS 30/60/90\n",
     "0 1 0 0 2\n3 4 1 2 3\n4 3 2 3 4", true, 2, game::RulesState::Win, 3},
    {"a score level is not won before its moves run out", "MODE 0\nLIMIT 0/5\nCOLOR LIMIT 5\nSTARS 30/60/90\n",
     "0 1 0 0 2\n3 4 1 2 3\n4 3 2 3 4", true, 2, game::RulesState::Playing, 3},
    {"the last move without the goal loses",
     "MODE 1\nLIMIT 0/1\nCOLOR LIMIT 5\nSTARS 30/60/90\nCOLLECT COUNT 5/0\nCOLLECT ITEMS 5/0\n",
     "0 1 0 0 2\n3 4 1 2 3\n4 3 2 3 4", true, 2, game::RulesState::PreFailed, 3},
    {"the goal met below the one-star score does not win", "MODE 3\nLIMIT 0/5\nCOLOR LIMIT 5\nSTARS 1000/2000/3000\n",
     "0 1 0 0 2\n3 4 1 2 3\n4 3 2 3 4", true, 2, game::RulesState::Playing, 0},
    {"a time level runs out while the board is at rest", "MODE 0\nLIMIT 1/10\nCOLOR LIMIT 5\nSTARS 30/60/90\n",
     "0 1 2 3 4\n2 3 4 0 1\n4 0 1 2 3", false, 11, game::RulesState::PreFailed, 0},
    {"a time level's score is judged when its seconds are up", "MODE 0\nLIMIT 1/10\nCOLOR LIMIT 5\nSTARS 30/60/90\n",
     "0 1 0 0 2\n3 4 1 2 3\n4 3 2 3 4", true, 11, game::RulesState::Win, 3},
};

class RulesEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(RulesEndTest, EndsAsTheGameJudges) {
    const EndCase& c = GetParam();
    // The middle row of blocks makes the BLOCKS goal: three layers under the run's row.
    const std::string grid = "10 20 20 20 10\n10 10 10 10 10\n10 10 10 10 10\n";
    game::RulesCore core = Board(LevelText(5, 3, c.head, grid), c.pieces);
    if (c.swap) {
        ASSERT_TRUE(core.Swap({0, 0, 1, 0}));
    }
    if (c.idle > 0) core.Idle(c.idle);
    EXPECT_EQ(core.State(), c.state);
    EXPECT_EQ(core.Stars(), c.stars);
}

INSTANTIATE_TEST_SUITE_P(Cases, RulesEndTest, ::testing::ValuesIn(kEnds), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// A game of random swaps, with its events.
std::vector<game::RulesEvent> Play(uint64_t seed, std::string& board) {
    game::RulesCore core;
    core.SetRecording(true);
    EXPECT_TRUE(core.Start(Level(LevelText(7, 7, "MODE 0\nLIMIT 0/15\nCOLOR LIMIT 5\nSTARS 100/200/300\n")), {}, seed));
    game::RulesRandom pick(seed);
    std::vector<game::RulesMove> swaps;
    while (!core.Ended()) {
        core.ListSwaps(swaps);
        if (swaps.empty()) {
            core.Reshuffle();
            continue;
        }
        core.Swap(swaps[static_cast<size_t>(pick.Range(0, static_cast<int>(swaps.size())))]);
    }
    board = Pieces(core);
    return core.Events();
}

TEST(RulesFlow, TheSameSeedPlaysTheSameGame) {
    std::string a, b, c;
    const auto first = Play(11, a);
    const auto second = Play(11, b);
    const auto other = Play(12, c);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].kind, second[i].kind) << i;
        EXPECT_EQ(first[i].piece, second[i].piece) << i;
        EXPECT_EQ(first[i].cell, second[i].cell) << i;
        EXPECT_EQ(first[i].time, second[i].time) << i;
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(RulesFlow, ACopyLooksAheadWithoutTouchingTheOriginal) {
    game::RulesCore core;
    ASSERT_TRUE(core.Start(Level(LevelText(8, 8, "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 100/200/300\n")), {}, 5));
    std::vector<game::RulesMove> swaps;
    core.ListSwaps(swaps);
    ASSERT_FALSE(swaps.empty());
    const std::string before = Pieces(core);
    game::RulesCore copy = core;
    copy.Swap(swaps[0]);
    EXPECT_EQ(Pieces(core), before);
    game::RulesCore again = core;
    again.Swap(swaps[0]);
    EXPECT_EQ(Pieces(again), Pieces(copy));
    EXPECT_EQ(again.Score(), copy.Score());
}

// Every shipped level, a run of each bot on the core alone: each ends won or lost, with
// the board in a state the game could show, and no cascade that never ends.
TEST(RulesFlow, EveryShippedLevelPlaysToItsEnd) {
    namespace fs = std::filesystem;
    const fs::path levels = fs::path(ORCHARDIA_SOURCE_DIR) / "assets" / "levels";
    int played = 0;
    for (int level = 1; fs::exists(levels / std::to_string(level)); ++level) {
        std::ifstream in(levels / std::to_string(level));
        std::stringstream text;
        text << in.rdbuf();
        const game::LevelFields fields = Level(text.str());
        for (const game::BotKind kind : {game::BotKind::Random, game::BotKind::Greedy, game::BotKind::Lookahead}) {
            const uint64_t seed = static_cast<uint64_t>(level) * 7919 + static_cast<uint64_t>(kind);
            game::RulesCore core;
            ASSERT_TRUE(core.Start(fields, {}, seed)) << "level " << level;
            game::CoreBot bot(kind, seed);
            int turns = 0;
            while (!core.Ended() && !core.Stuck() && ++turns < 2000) {
                game::RulesMove move;
                if (bot.Pick(core, move)) core.Swap(move);
                else if (core.FindHint()) core.Idle(1);
                else core.Reshuffle();
            }
            EXPECT_TRUE(core.Ended()) << "level " << level << " " << game::BotKindName(kind);
            EXPECT_FALSE(core.Stuck()) << "level " << level;
            EXPECT_TRUE(core.State() == game::RulesState::Win || core.State() == game::RulesState::PreFailed);
            // Pieces only where a piece can be, and ingredients never below their goal's count.
            for (int row = 0; row < core.Rows(); ++row) {
                for (int col = 0; col < core.Cols(); ++col) {
                    const game::SquareTypes t = core.Cell(col, row).type;
                    if (t == game::SquareTypes::NONE || t == game::SquareTypes::SOLIDBLOCK ||
                        t == game::SquareTypes::UNDESTROYABLE || t == game::SquareTypes::THRIVING) {
                        EXPECT_FALSE(core.HasPiece(col, row)) << "level " << level << " cell " << col << "," << row;
                    }
                }
            }
            EXPECT_GE(core.CollectLeft()[0], 0);
            ++played;
        }
    }
    EXPECT_EQ(played, 600);
}

}  // namespace
