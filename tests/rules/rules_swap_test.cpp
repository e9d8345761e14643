// The rules core's swaps on small boards written as text, refill off so each cascade's own
// result shows: runs and the specials they leave, every special and every pair of specials.
#include <gtest/gtest.h>

#include "tests/rules/rules_board_text.h"

namespace {

using game::RulesMove;
using rules_test::Board;
using rules_test::LevelText;
using rules_test::Pieces;

// Boards are written top row first, one token a square: a digit is a plain piece of that colour, h
// or v after it a stripe, p a package, B a colour bomb, I1 an ingredient and a dot an empty
// square. The expected text ends with a newline because Pieces writes one after each row, while
// the starting text needs none.
struct SwapCase {
    const char* name;
    int cols, rows;
    const char* pieces;
    // Column, row, then the step: {2, 1, 0, -1} drags the piece in column 2, row 1 up by one,
    // since rows count downwards.
    RulesMove move;
    const char* after;  // the board when the cascade has ended
    // Ten for each piece cleared, counting the one that turns into a special; a piece hit twice
    // counts once. A bomb swapped with a plain piece adds nothing itself, so four pieces of that
    // colour give 40. The two packages give 200, not 250: the partner ends in column 1, so its 5 x
    // 5 block is cut off at the board's left edge and takes four columns of five. The last
    // column's five pieces then slide down to the left.
    int score;
};

// Every case is played as a drag of the piece at (col, row) towards (dc, dr).
const SwapCase kCases[] = {
    {"three in a row go",
     5,
     3,
     "0 1 0 0 2\n3 4 1 2 3\n4 3 2 3 4",
     {0, 0, 1, 0},
     "1 . . . 2\n3 4 1 2 3\n4 3 2 3 4\n",
     30},
    {"four along a row leave a horizontal stripe on the dragged piece",
     5,
     3,
     "0 1 0 0 0\n3 4 1 2 3\n4 3 2 3 4",
     {0, 0, 1, 0},
     "1 0h . . .\n3 4 1 2 3\n4 3 2 3 4\n",
     40},
    {"four down a column made by a swipe along a row leave a horizontal stripe",
     3,
     5,
     "0 1 2\n0 2 3\n1 0 4\n0 3 1\n2 4 3",
     {1, 2, -1, 0},
     ". . .\n1 2 3\n2 1 4\n0h 3 1\n2 4 3\n",
     40},  // without refill, pieces slide down into column 0
    {"four made by the partner leave the stripe on it, along the swipe",
     5,
     3,
     "0 0 1 0 2\n3 4 0 2 3\n4 3 2 3 4",
     {2, 0, 0, 1},
     ". . 0v . 2\n3 4 1 2 3\n4 3 2 3 4\n",
     40},
    {"five in a row leave a colour bomb",
     5,
     3,
     "0 0 1 0 0\n3 4 0 2 3\n4 3 2 3 4",
     {2, 1, 0, -1},
     ". . B . .\n3 4 1 2 3\n4 3 2 3 4\n",
     50},
    {"an L leaves a package on the dragged piece",
     5,
     4,
     "0 1 2 3 4\n0 2 3 4 1\n1 0 0 2 3\n0 3 4 1 2",
     {0, 3, 0, -1},
     ". . . 3 4\n. 1 2 4 1\n0p 2 3 2 3\n1 3 4 1 2\n",
     50},
    {"a T leaves a package on the dragged piece",
     5,
     4,
     "1 2 0 3 4\n3 0 2 0 1\n4 3 0 1 2\n1 4 0 2 3",
     {2, 0, 0, 1},
     "1 . . . 4\n3 2 . 3 1\n4 3 2 1 2\n1 4 0p 2 3\n",
     50},
    {"five in a row crossing a column of three leave a colour bomb",
     5,
     4,
     "1 2 0 3 4\n0 0 2 0 0\n3 4 0 1 2\n2 1 0 4 3",
     {2, 0, 0, 1},
     ". . . . .\n1 2 . 3 4\n3 4 2 1 2\n2 1 B 4 3\n",
     70},
    {"three ingredients in a row go with the swap's run",
     5,
     3,
     "I1 I1 I1 3 4\n0 1 0 0 2\n4 3 2 3 4",
     {0, 1, 1, 0},
     ". . . . 4\n1 . . 3 2\n4 3 2 3 4\n",
     60},
    {"a striped piece in a run clears its row",
     5,
     3,
     "0 1 0h 0 2\n3 4 1 2 3\n4 3 2 3 4",
     {0, 0, 1, 0},
     ". . . . .\n3 4 1 2 3\n4 3 2 3 4\n",
     50},
    {"a package in a run clears the 3 x 3 block around it",
     5,
     3,
     "0 1 0 0p 2\n3 4 1 2 3\n4 3 2 3 4",
     {0, 0, 1, 0},
     "1 . . . .\n3 4 . . .\n4 3 2 3 4\n",
     70},
    {"a colour bomb and a plain piece clear that colour",
     5,
     3,
     "B 0 1 2 0\n0 3 4 1 2\n1 2 0 3 4",
     {0, 0, 1, 0},
     ". . . 2 .\n. 3 1 1 2\n1 2 4 3 4\n",
     40},
    {"two colour bombs clear the board",
     5,
     3,
     "0 1 2 3 4\n2 B B 4 3\n4 3 0 1 2",
     {1, 1, 1, 0},
     ". . . . .\n. . . . .\n. . . . .\n",
     150},
    {"two striped pieces clear a row and two columns",
     5,
     3,
     "0 1 2 3 4\n2 0h 1v 4 3\n4 3 0 1 2",
     {1, 1, 1, 0},
     ". . . . .\n. . . . 4\n4 0 3 1 2\n",
     90},
    {"two packages clear the 5 x 5 block around the partner",
     5,
     5,
     "0 1 2 3 4\n1 2 3 4 0\n2 0p 1p 0 1\n3 4 0 1 2\n4 0 1 2 3",
     {1, 2, 1, 0},
     ". . . . .\n. . . . .\n. . . . .\n. . . 4 0\n. . 1 2 3\n",
     200},
    {"a stripe and a package turn the 3 x 3 block into stripes that all fire",
     5,
     3,
     "0 1 2 3 4\n2 0v 1p 4 3\n4 3 0 1 2",
     {1, 1, 1, 0},
     ". . . . .\n. . . . .\n. . . . .\n",
     150},
};

class RulesSwapTest : public ::testing::TestWithParam<SwapCase> {};

// Swap returns with the whole cascade played out, so the board and the score can be read straight
// after it.
TEST_P(RulesSwapTest, EndsAsTheGameDoes) {
    const SwapCase& c = GetParam();
    game::RulesCore core = Board(LevelText(c.cols, c.rows), c.pieces);
    ASSERT_TRUE(core.Swap(c.move));
    EXPECT_EQ(Pieces(core), c.after);
    EXPECT_EQ(core.Score(), c.score);
    // The level starts with 20 moves, and a swap that stands costs one, however much it clears.
    EXPECT_EQ(core.Limit(), 19);
}

// GoogleTest takes only letters, digits and underscores in these names and needs each to be
// unique, so "three in a row go" becomes three_in_a_row_go. Two case names that differ only in
// punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Cases, RulesSwapTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// The board holds four pieces of colour 0, the dragged-over stripe among them. The bomb turns the
// other three into stripes, and none of the four fires.
TEST(RulesSwap, AColourBombAndAStripeMakeThatColourStriped) {
    game::RulesCore core = Board(LevelText(5, 3), "B 0h 1 2 0\n0 3 4 1 2\n1 2 0 3 4");
    ASSERT_TRUE(core.Swap({0, 0, 1, 0}));
    int striped = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 5; ++col) {
            const game::RulesPiece& p = core.Piece(col, row);
            // The id is checked as well because an empty cell also returns a record, whose colour
            // says nothing.
            if (p.id != 0 && p.color == 0) {
                EXPECT_TRUE(game::IsStriped(p.type)) << col << "," << row;
                ++striped;
            }
        }
    }
    EXPECT_EQ(striped, 4);  // they stay on the board; only the bomb is gone
    // The drag took the bomb to column 1 of the top row, where no piece can fall in from above and
    // refill is off, so its square stays empty.
    EXPECT_FALSE(core.HasPiece(1, 0));
    EXPECT_EQ(core.Score(), 0);
}

// Limit is what the player has left and Moves what was played, so both are checked, as is the
// board itself.
TEST(RulesSwap, ASwapThatMakesNothingGoesBackAndCostsNoMove) {
    game::RulesCore core = Board(LevelText(5, 3), "0 1 2 3 4\n2 3 4 0 1\n4 0 1 2 3");
    const std::string before = Pieces(core);
    EXPECT_FALSE(core.Swap({0, 0, 1, 0}));
    EXPECT_EQ(Pieces(core), before);
    EXPECT_EQ(core.Limit(), 20);
    EXPECT_EQ(core.Moves(), 0);
}

// The drag lifts the third ingredient into the top row, and the 2 that comes down lines up with
// nothing, so the ingredients are the only possible run. In the table above, three in a row do go,
// but only because the swap made a run of plain pieces as well.
TEST(RulesSwap, IngredientsNeverMakeARun) {
    game::RulesCore core = Board(LevelText(5, 3), "I1 I1 2 3 4\n2 3 I1 0 1\n4 0 1 2 3");
    EXPECT_FALSE(core.Swap({2, 1, 0, -1})) << "three ingredients lined up are no run";
    EXPECT_EQ(core.Limit(), 20);
}

// The same board and drag as in the test where the swap goes back. With the hand armed, the swap
// stands though nothing is cleared, and that one swap uses the hand up.
TEST(RulesSwap, TheHandMakesAnySwapStandWithoutCostingAMove) {
    game::RulesCore core = Board(LevelText(5, 3), "0 1 2 3 4\n2 3 4 0 1\n4 0 1 2 3");
    core.ArmHand();
    EXPECT_TRUE(core.Swap({0, 0, 1, 0}));
    EXPECT_EQ(Pieces(core), "1 0 2 3 4\n2 3 4 0 1\n4 0 1 2 3\n");
    EXPECT_EQ(core.Limit(), 20);
    EXPECT_FALSE(core.HandArmed());
}

// Both calls name the same two squares, first with the caged piece as the one dragged and then as
// the partner, because the rule has to hold from either side.
TEST(RulesSwap, ACagedPieceCannotBeDraggedNorBeThePartner) {
    const std::string level = LevelText(3, 2, "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 5\nSTARS 1/2/3\n",
                                        "13 10 10\n10 10 10\n");
    game::RulesCore core = Board(level, "0 1 0\n0 2 3");
    EXPECT_FALSE(core.SwapStands({0, 0, 1, 0}));
    EXPECT_FALSE(core.SwapStands({1, 0, -1, 0}));
}

}  // namespace
