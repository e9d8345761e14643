// Cell hits, falling and sliding, the colours of new pieces, and ingredients made and leaving
// at the bottom, on small boards.
#include <gtest/gtest.h>

#include "tests/rules/rules_board_text.h"

namespace {

using rules_test::Board;
using rules_test::LevelText;
using rules_test::Pieces;

constexpr const char* kHead = "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 5\nSTARS 1/2/3\n";

struct HitCase {
    const char* name;
    const char* grid;    // 5 x 3 level cells
    const char* pieces;  // the run is made by dragging (0, 0) right
    int layersAfter[3];  // cells (1, 1), (2, 1), (3, 1)
    game::SquareTypes typesAfter[3];
    int score;
};

// The run always lands in row 0, cols 1 to 3, above the row the cases vary.
const HitCase kHits[] = {
    {"a run next to solid blocks breaks each once",
     "10 10 10 10 10\n14 14 14 14 14\n10 10 10 10 10\n",
     "0 1 0 0 2\n. . . . .\n4 3 2 3 4",
     {0, 0, 0},
     {game::SquareTypes::EMPTY, game::SquareTypes::EMPTY, game::SquareTypes::EMPTY},
     30 + 300},
    {"undestroyable walls take no hit",
     "10 10 10 10 10\n16 16 16 16 16\n10 10 10 10 10\n",
     "0 1 0 0 2\n. . . . .\n4 3 2 3 4",
     {1, 1, 1},
     {game::SquareTypes::UNDESTROYABLE, game::SquareTypes::UNDESTROYABLE, game::SquareTypes::UNDESTROYABLE},
     30},
    {"a solid block over a block layer leaves the layer",
     "10 10 10 10 10\n24 24 24 24 24\n10 10 10 10 10\n",
     "0 1 0 0 2\n. . . . .\n4 3 2 3 4",
     {1, 1, 1},
     {game::SquareTypes::BLOCK, game::SquareTypes::BLOCK, game::SquareTypes::BLOCK},
     30 + 300},
    {"thriving blocks break like solid ones",
     "10 10 10 10 10\n17 17 17 17 17\n10 10 10 10 10\n",
     "0 1 0 0 2\n. . . . .\n4 3 2 3 4",
     {0, 0, 0},
     {game::SquareTypes::EMPTY, game::SquareTypes::EMPTY, game::SquareTypes::EMPTY},
     30 + 300},
};

class RulesHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(RulesHitTest, TakesOffWhatTheGameTakesOff) {
    const HitCase& c = GetParam();
    game::RulesCore core = Board(LevelText(5, 3, kHead, c.grid), c.pieces);
    ASSERT_TRUE(core.Swap({0, 0, 1, 0}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(core.Cell(1 + i, 1).layers, c.layersAfter[i]) << i;
        EXPECT_EQ(core.Cell(1 + i, 1).type, c.typesAfter[i]) << i;
    }
    EXPECT_EQ(core.Score(), c.score);
}

INSTANTIATE_TEST_SUITE_P(Cases, RulesHitTest, ::testing::ValuesIn(kHits), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST(RulesCells, BlockLayersUnderTheRunGoOneAHitAndCountForTheGoal) {
    // Cells (1,0) and (2,0) hold one and two layers; (3,0) a cage over a layer.
    const std::string level = LevelText(5, 2, "MODE 3\nLIMIT 0/20\nCOLOR LIMIT 5\nSTARS 1/2/3\n",
                                        "10 20 50 23 10\n10 10 10 10 10\n");
    game::RulesCore core = Board(level, "0 1 0 0 2\n3 4 1 2 3");
    EXPECT_EQ(core.TargetBlocks(), 4);
    ASSERT_TRUE(core.Swap({0, 0, 1, 0}));
    EXPECT_EQ(core.Cell(1, 0).type, game::SquareTypes::EMPTY);
    EXPECT_EQ(core.Cell(2, 0).layers, 1);
    EXPECT_EQ(core.Cell(3, 0).type, game::SquareTypes::BLOCK);  // the cage went, the layer stayed
    EXPECT_EQ(core.TargetBlocks(), 2);
    EXPECT_EQ(core.Score(), 30 + 100 + 100 + 100);
    EXPECT_EQ(core.State(), game::RulesState::Playing);
}

TEST(RulesCells, PiecesFallPastHolesAndSlideUnderWalls) {
    // A hole at (1, 1) and a wall at (3, 1): the run in row 2 is refilled through the hole in
    // column 1, and under the wall only by pieces sliding down from the side.
    const std::string level = LevelText(5, 3, kHead, "10 10 10 10 10\n10 00 10 16 10\n10 10 10 10 10\n");
    game::RulesCore core = Board(level, "1 2 3 4 0\n2 . 3 . 4\n4 0 0 1 0");
    ASSERT_TRUE(core.Swap({4, 2, -1, 0}));
    EXPECT_EQ(Pieces(core), "1 . . . 0\n2 . 4 . 4\n4 2 3 3 1\n");
    EXPECT_EQ(core.Score(), 30);
}

TEST(RulesCells, AnIngredientAtTheBottomLeavesAndCounts) {
    const std::string level = LevelText(
        4, 3, "MODE 2\nLIMIT 0/20\nCOLOR LIMIT 5\nSTARS 1/2/3\nCOLLECT COUNT 2/0\nCOLLECT ITEMS 1/0\n");
    game::RulesCore core = Board(level, "2 3 4 1\n3 I1 2 0\n0 0 1 0");
    ASSERT_EQ(core.CollectLeft()[0], 2);
    ASSERT_TRUE(core.Swap({3, 2, -1, 0}));
    EXPECT_EQ(Pieces(core), ". . . 1\n2 . 4 0\n3 3 2 1\n");
    EXPECT_EQ(core.CollectLeft()[0], 1);
    EXPECT_EQ(core.Score(), 40);
    EXPECT_EQ(core.State(), game::RulesState::Playing);
}

TEST(RulesCells, NewPiecesAvoidTheColoursBesideAndBelowThem) {
    // The swap's column of three in column 2 is refilled with three new pieces, bottom first;
    // four colours leave each at least one that none of its neighbours has.
    const std::string level = LevelText(5, 4, "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 4\nSTARS 1/2/3\n");
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        game::RulesCore core = Board(level, "0 1 2 3 0\n1 3 2 0 1\n3 0 1 2 3\n1 2 2 3 0", true, seed);
        ASSERT_TRUE(core.Swap({2, 2, 0, 1}));
        ASSERT_EQ(core.Score(), 30) << "no further run: " << seed << "\n" << Pieces(core);
        for (int row = 0; row < 3; ++row) {
            const int color = core.Piece(2, row).color;
            EXPECT_NE(color, core.Piece(1, row).color) << seed << ": " << row;
            EXPECT_NE(color, core.Piece(3, row).color) << seed << ": " << row;
            EXPECT_NE(color, core.Piece(2, row + 1).color) << seed << ": " << row;
        }
    }
}

TEST(RulesCells, OnlyNewPiecesMayBeIngredientsNotRecolouredOnes) {
    // With one move left every new piece tries to be an ingredient; the colour boost's new
    // colours never make one, even with the goal far from met.
    const std::string level = LevelText(
        5, 4, "MODE 2\nLIMIT 0/1\nCOLOR LIMIT 5\nSTARS 1/2/3\nCOLLECT COUNT 9/0\nCOLLECT ITEMS 1/0\n");
    game::RulesCore core = Board(level, "0 1 2 3 4\n2 3 4 0 1\n0 1 2 3 4\n2 3 4 1 0");
    ASSERT_TRUE(core.UseRandomColor(2, 1));
    EXPECT_EQ(core.IngredientsOnBoard(0), 0) << Pieces(core);
    EXPECT_EQ(core.CollectLeft()[0], 9) << "none was made and collected either";
}

TEST(RulesCells, AThrivingBlockGrowsIntoOnePlainPieceAfterACascadeThatSparedIt) {
    // Thriving blocks in the four corners and at (2, 0); the swap's run touches none of them.
    const std::string level = LevelText(6, 6, "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 100/200/300\n",
                                        "17 10 17 10 10 17\n10 10 10 10 10 10\n10 10 10 10 10 10\n"
                                        "10 10 10 10 10 10\n10 10 10 10 10 10\n17 10 10 10 10 17\n");
    const char* pieces = "# 4 # 3 4 #\n5 3 4 5 3 4\n4 5 3 0 5 3\n3 0 0 1 4 5\n5 3 4 5 3 4\n# 5 3 4 5 #";
    auto thriving = [](const game::RulesCore& core) {
        int n = 0;
        for (int row = 0; row < core.Rows(); ++row) {
            for (int col = 0; col < core.Cols(); ++col) n += core.Cell(col, row).type == game::SquareTypes::THRIVING;
        }
        return n;
    };
    int grew = 0;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        game::RulesCore core = Board(level, pieces, false, seed);
        ASSERT_EQ(thriving(core), 5);
        ASSERT_TRUE(core.Swap({3, 2, 0, 1}));
        const int added = thriving(core) - 5;
        EXPECT_TRUE(added == 0 || added == 1) << seed;
        grew += added;
    }
    EXPECT_GT(grew, 0);
}

}  // namespace
