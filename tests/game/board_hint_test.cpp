// The possible-move search on a hand-set board. Its agreement with the literal colour-by-colour
// search on thousands of random boards is in board_search_equivalence_test.cpp.
#include <gtest/gtest.h>

#include "game/board/ai.h"
#include "game/board/board_dump.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/playtest/scenario_runner.h"
#include "tests/support/game_fixture.h"

namespace {

class BoardHintTest : public GameTest {};

TEST_F(BoardHintTest, MoverInTheBottomRowCompletingARunAboveIsFound) {
    SetLevelText(1,
                 "MODE 0\nSIZE 4/4\nLIMIT 0/20\nCOLOR LIMIT 5\nSTARS 100/200/300\n"
                 "10 10 10 10\n10 10 10 10\n10 10 10 10\n10 10 10 10\n");
    PlayLevel(1);
    const char* rows[] = {"1 0 2 3", "2 0 3 4", "3 1 4 2", "4 0 2 3"};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) game::SetPieceFromToken(lm().board, c, r, std::string(1, rows[r][c * 2]));
    game::AI& ai = *game::AI::THIS;
    ASSERT_TRUE(ai.FindMove());
    EXPECT_EQ(ai.tipItem, lm().GetSquare(1, 3)->GetItem());
    EXPECT_EQ(ai.vDirection, (engine::Vec3{0, 1, 0})) << "up, completing the column above";
}

}  // namespace
