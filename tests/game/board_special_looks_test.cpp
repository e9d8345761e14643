// What a special piece made by a run looks like on the board while it appears, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/playtest/scenario_touches.h"
#include "tests/support/board_view.h"
#include "tests/support/game_fixture.h"

namespace {

class BoardSpecialLooksTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetLevelText(1,
                     "MODE 0\nSIZE 6/6\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 1000/2000/3000\n"
                     "10 10 10 10 10 10\n10 10 10 10 10 10\n10 10 10 10 10 10\n"
                     "10 10 10 10 10 10\n10 10 10 10 10 10\n10 10 10 10 10 10\n");
        PlayLevel(1);
    }
};

TEST_F(BoardSpecialLooksTest, AColourBombGrowsAsItselfNeverAsAPlainPiece) {
    // The swap down at (2, 2) makes five 0s in row 3: the colour bomb comes in (2, 3). Colours
    // 3-5 in diagonals elsewhere make no other run.
    SetBoardRows(lm().board,
                 {". . . . . .", ". . . . . .", ". . 0 . . .", "0 0 1 0 0 .", ". . . . . .", ". . . . . ."});
    std::string why;
    ASSERT_TRUE(game::ScenarioSwap(2, 2, 0, 1, why)) << why;

    engine::Engine& eng = engine::Engine::Get();
    int bombFrames = 0;
    for (int frame = 0; frame < 600 && !(bombFrames > 0 && lm().board.AtRest()); ++frame) {
        eng.RunFrame();
        const game::Item* bomb = lm().GetSquare(2, 3)->GetItem();
        if (bomb == nullptr || bomb->currentType != game::ItemsTypes::BOMB) continue;
        ++bombFrames;
        const std::string& shown = bomb->sprRenderer->sprite;
        ASSERT_EQ(std::count(bomb->items.begin(), bomb->items.end(), shown), 0)
            << "frame " << frame << ": the colour bomb shows the plain piece " << shown;
    }
    ASSERT_GT(bombFrames, 0) << "no colour bomb came in (2, 3)";
    EXPECT_TRUE(lm().board.AtRest());
    const game::Item* bomb = lm().GetSquare(2, 3)->GetItem();
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->sprRenderer->sprite, bomb->bombItems.at(0));
    EXPECT_EQ(ViewAgainstRules(lm().board), "");
}

}  // namespace
