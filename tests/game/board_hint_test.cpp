// The possible-move search: its fast scan agrees with the literal colour-by-colour search on
// many boards, cages included, and the hint's guards.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/board/ai.h"
#include "game/board/item.h"
#include "game/board/scenario/scenario_runner.h"
#include "game/board/square.h"
#include "tests/support/game_fixture.h"

namespace {

class BoardHintTest : public GameTest {};

TEST_F(BoardHintTest, FastScanFindsTheSameMoveAsTheLiteralSearch) {
    SetLevelText(1, "MODE 0\nSIZE 7/7\nLIMIT 0/20\nCOLOR LIMIT 4\nSTARS 100/200/300\n"
                    "10 10 13 10 10 10 10\n10 10 10 10 13 10 10\n10 14 10 10 10 10 10\n10 10 10 13 10 10 10\n"
                    "13 10 10 10 10 10 00\n10 10 10 10 16 10 10\n10 10 10 13 10 10 10\n");
    PlayLevel(1);
    game::AI& ai = *game::AI::THIS;
    int found = 0;
    for (int trial = 0; trial < 300; ++trial) {
        // Random colours, runs allowed: the search does not care, and more boards have moves.
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 7; ++c) game::SetPieceFromToken(c, r, std::to_string(engine::Random::Range(0, 4)));
        bool fast = ai.FindMove();
        game::Item* fastTip = ai.tipItem;
        engine::Vec3 fastDir = ai.vDirection;
        std::vector<game::Item*> fastItems = ai.nextMoveItems;
        bool literal = ai.FindMoveInSearchOrder();
        ASSERT_EQ(fast, literal) << "trial " << trial << "\n" << game::ScenarioReport();
        if (!fast) continue;
        ++found;
        EXPECT_EQ(fastTip, ai.tipItem) << "trial " << trial;
        EXPECT_EQ(fastDir, ai.vDirection) << "trial " << trial;
        EXPECT_EQ(fastItems, ai.nextMoveItems) << "trial " << trial;
        EXPECT_NE(fastTip->square->type, game::SquareTypes::WIREBLOCK) << "a caged piece is never the mover";
    }
    EXPECT_GT(found, 200);
}

TEST_F(BoardHintTest, MoverInTheBottomRowCompletingARunAboveIsFound) {
    SetLevelText(1, "MODE 0\nSIZE 4/4\nLIMIT 0/20\nCOLOR LIMIT 5\nSTARS 100/200/300\n"
                    "10 10 10 10\n10 10 10 10\n10 10 10 10\n10 10 10 10\n");
    PlayLevel(1);
    const char* rows[] = {"1 0 2 3", "2 0 3 4", "3 1 4 2", "4 0 2 3"};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) game::SetPieceFromToken(c, r, std::string(1, rows[r][c * 2]));
    game::AI& ai = *game::AI::THIS;
    ASSERT_TRUE(ai.FindMove());
    EXPECT_EQ(ai.tipItem, lm().GetSquare(1, 3)->GetItem());
    EXPECT_EQ(ai.vDirection, (engine::Vec3{0, 1, 0})) << "up, completing the column above";
}

}  // namespace
