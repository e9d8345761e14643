// Two cascades at once: the end of a won level starts one while the move's cascade may still
// be walking its groups.
#include <gtest/gtest.h>

#include <sstream>

#include "game/board/board_dump.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/playtest/scenario_runner.h"
#include "tests/support/game_fixture.h"

namespace {

class BoardCascadeTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetLevelText(1,
                     "MODE 0\nSIZE 6/6\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 100/200/300\n"
                     "10 10 10 10 10 10\n10 10 10 10 10 10\n10 10 10 10 10 10\n"
                     "10 10 10 10 10 10\n10 10 10 10 10 10\n10 10 10 10 10 10\n");
        PlayLevel(1);
    }
};

TEST_F(BoardCascadeTest, ACascadeStartedMidWalkLeavesTheFirstOnItsOwnGroups) {
    // One run with its striped piece in the middle of the walk: the first plain piece goes at once,
    // then the walk waits before the special. Colours 3-5 in diagonals elsewhere make no other run.
    const char* rows[6] = {"0 0h 0 . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."};
    for (int r = 0; r < 6; ++r) {
        std::istringstream in(rows[r]);
        for (int c = 0; c < 6; ++c) {
            std::string t;
            in >> t;
            game::SetPieceFromToken(lm().board, c, r, t == "." ? std::to_string(3 + (c + 2 * r) % 3) : t);
        }
    }
    lm().board.refillDisabled = true;
    game::LevelManager::DragBlocked = true;
    lm().FindMatches();
    RunSeconds(0.05);
    // The second cascade rebuilds its groups while the first waits on the striped piece: it finds
    // none, since the run's plain pieces are already going.
    lm().FindMatches();
    RunSeconds(0.1);
    ASSERT_TRUE(lm().board.CascadeRunning());
    RunSeconds(6);

    EXPECT_FALSE(lm().board.CascadeRunning());
    EXPECT_FALSE(game::LevelManager::DragBlocked);
    // The striped piece was destroyed by its own walk and fired its row: six pieces at 10.
    EXPECT_EQ(game::LevelManager::Score, 60);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            game::Item* i = lm().GetSquare(c, r)->GetItem();
            if (i != nullptr) {
                EXPECT_EQ(i->square, lm().GetSquare(c, r)) << c << "," << r;
            }
        }
    }
}

}  // namespace
