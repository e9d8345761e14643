// Two cascades in one showing: the last move of a level wins it, and the end of the level fires
// what is left while the board is still showing the move's own cascade.
#include <gtest/gtest.h>

#include "game/board/item.h"
#include "game/board/square.h"
#include "game/playtest/scenario_runner.h"
#include "game/playtest/scenario_touches.h"
#include "tests/support/board_view.h"
#include "tests/support/game_fixture.h"

namespace {

class BoardCascadeTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetLevelText(1,
                     "MODE 0\nSIZE 6/6\nLIMIT 0/1\nCOLOR LIMIT 6\nSTARS 10/20/30\n"
                     "10 10 10 10 10 10\n10 10 10 10 10 10\n10 10 10 10 10 10\n"
                     "10 10 10 10 10 10\n10 10 10 10 10 10\n10 10 10 10 10 10\n");
        PlayLevel(1);
    }
};

TEST_F(BoardCascadeTest, TheEndOfAWonLevelFollowsTheMovesCascadeOnTheBoard) {
    // The swap up at (2, 1) makes 0 0h 0 in row 0: the striped piece goes in the middle of
    // its run's walk and fires its row. The package at (3, 4) is left for the end of the level
    // to fire. Colours 3-5 in diagonals elsewhere make no other run.
    SetBoardRows(lm().board,
                 {"0 0h 1 . . .", ". . 0 . . .", ". . . . . .", ". . . . . .", ". . . 2p . .", ". . . . . ."});
    engine::Ref<game::Item> package = lm().GetSquare(3, 4)->item;
    std::string why;
    ASSERT_TRUE(game::ScenarioSwap(2, 1, 0, -1, why)) << why;
    EXPECT_EQ(lm().board.rules.State(), game::RulesState::Win) << "the rules played the end at once";
    ASSERT_TRUE(RunUntilState(game::GameState::PreWinAnimations, 5));
    EXPECT_FALSE(lm().board.AtRest()) << "the board still shows the move when the end begins";
    ASSERT_TRUE(RunUntilState(game::GameState::Win, 20));
    ASSERT_TRUE(engine::Engine::Get().RunUntil([this] { return lm().board.AtRest(); }, 10));

    EXPECT_FALSE(game::LevelManager::DragBlocked);
    EXPECT_FALSE(package) << "the end of the level fired the package";
    EXPECT_EQ(game::LevelManager::Score, lm().board.rules.Score()) << "every point the rules scored was shown";
    EXPECT_GE(game::LevelManager::Score, 60) << "the striped piece fired its row of six";
    EXPECT_EQ(ViewAgainstRules(lm().board), "");
}

}  // namespace
