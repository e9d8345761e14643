// Hits on cells, falling through holes and out of cages, the dealt board and its ingredients,
// played through the scene: what the cells and pieces show after the rules played a swap.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/random.h"
#include "game/board/board_dump.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/playtest/scenario_runner.h"
#include "game/playtest/scenario_touches.h"
#include "tests/support/board_view.h"
#include "tests/support/game_fixture.h"

using game::SquareTypes;

namespace {

class BoardCellsTest : public GameTest {
protected:
    // A 5 x 5 level of `grid`; the refill is off unless asked, so each cascade's own result shows.
    void Play(const std::string& grid, int colors = 6, bool refill = false) {
        SetLevelText(1, "MODE 3\nSIZE 5/5\nLIMIT 0/20\nCOLOR LIMIT " + std::to_string(colors) +
                            "\nSTARS 100000/200000/300000\n" + grid);
        lm().board.refillDisabled = !refill;
        PlayLevel(1);
    }
    // Rows of piece tokens ("#" for a cell that holds none), shown at once.
    void SetPieces(const std::vector<std::string>& rows) {
        for (int r = 0; r < 5; ++r) {
            std::istringstream in(rows[static_cast<size_t>(r)]);
            for (int c = 0; c < 5; ++c) {
                std::string t;
                in >> t;
                game::SetPieceFromToken(lm().board, c, r, t);
            }
        }
        lm().board.ShowRulesBoard();
    }
    // The player's drag of (col, row) towards (dc, dr), shown to the end.
    void Swap(int col, int row, int dc, int dr) {
        std::string why;
        ASSERT_TRUE(game::ScenarioSwap(col, row, dc, dr, why)) << why;
        ASSERT_TRUE(engine::Engine::Get().RunUntil([] { return game::BoardSettled(); }, 20));
        EXPECT_EQ(ViewAgainstRules(lm().board), "");
    }
    game::Square& Sq(int c, int r) { return *lm().GetSquare(c, r); }
};

TEST_F(BoardCellsTest, HitsPeelLayersTopFirst) {
    // [block layer, cage] at (0, 0) and a double block at (1, 0); each swap runs over both.
    Play("23 50 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n");
    const int blocks = lm().TargetBlocks;
    ASSERT_EQ(blocks, 3);
    const std::vector<std::string> rows = {"1 1 0 3 4", "2 3 1 4 5", "3 4 5 1 2", "4 5 2 3 1", "5 2 3 4 0"};
    const int pieces = 3 * lm().scoreForItem;

    SetPieces(rows);
    int score = game::LevelManager::Score;
    Swap(2, 1, 0, -1);
    // The cage goes first and counts nothing for the goal; the double block loses one layer.
    EXPECT_EQ(Sq(0, 0).type, SquareTypes::BLOCK);
    EXPECT_EQ(Sq(0, 0).block.size(), 1u);
    EXPECT_EQ(Sq(1, 0).type, SquareTypes::BLOCK);
    EXPECT_EQ(Sq(1, 0).block.size(), 1u);
    EXPECT_EQ(lm().TargetBlocks, blocks - 1);
    EXPECT_EQ(game::LevelManager::Score - score, pieces + lm().scoreForWireBlock + lm().scoreForBlock);

    SetPieces(rows);
    score = game::LevelManager::Score;
    Swap(2, 1, 0, -1);
    EXPECT_EQ(game::CellRows(lm().board).substr(0, 4), "E E ");
    EXPECT_TRUE(Sq(0, 0).block.empty());
    EXPECT_EQ(lm().TargetBlocks, blocks - 3);
    EXPECT_EQ(game::LevelManager::Score - score, pieces + 2 * lm().scoreForBlock);

    SetPieces(rows);
    score = game::LevelManager::Score;
    Swap(2, 1, 0, -1);
    EXPECT_EQ(lm().TargetBlocks, blocks - 3) << "a cell without layers takes no more";
    EXPECT_EQ(game::LevelManager::Score - score, pieces);
    EXPECT_EQ(lm().gameStatus(), game::GameState::Playing) << "the goal met below one star does not win";
}

TEST_F(BoardCellsTest, HitsPassToNeighbouringSolidsOnceAndNotBetweenSolids) {
    // Crates at (0, 1) and (1, 1), a spreading block at (3, 1), a stone at (1, 3). The run in
    // row 2, columns 1 to 3, hits the crate and the spreading block above it; the crate beside
    // the hit one and the stone under the run stay.
    Play("10 10 10 10 10\n14 14 10 17 10\n10 10 10 10 10\n10 16 10 10 10\n10 10 10 10 10\n");
    SetPieces({"3 4 5 3 4", "# # 0 # 3", "2 1 1 0 1", "5 # 3 4 5", "4 5 4 5 3"});
    const int score = game::LevelManager::Score;
    Swap(4, 2, -1, 0);
    EXPECT_EQ(Sq(1, 1).type, SquareTypes::EMPTY);
    EXPECT_EQ(Sq(3, 1).type, SquareTypes::EMPTY);
    EXPECT_EQ(Sq(0, 1).type, SquareTypes::SOLIDBLOCK) << "two solids side by side do not damage each other";
    EXPECT_EQ(Sq(0, 1).block.size(), 1u);
    EXPECT_EQ(Sq(1, 3).type, SquareTypes::UNDESTROYABLE) << "stones never go";
    EXPECT_EQ(game::LevelManager::Score - score,
              3 * lm().scoreForItem + lm().scoreForSolidBlock + lm().scoreForThrivingBlock);
}

TEST_F(BoardCellsTest, PiecesFallPastHolesAndOutOfCagesAndStopAtTheEnd) {
    // Column 0: a cell, two holes, a cell, a hole. Column 1 is caged at the top.
    Play("10 13 10 10 10\n00 10 10 10 10\n00 10 10 10 10\n10 10 10 10 10\n00 10 10 10 10\n");
    SetPieces({"2 3 4 5 2", "# 4 5 2 3", "# 5 2 3 4", "1 1 0 1 5", "# 2 3 4 1"});
    engine::Ref<game::Item> top = Sq(0, 0).item, caged = Sq(1, 0).item;
    Swap(3, 3, -1, 0);  // row 3 reads 1 1 1: its pieces go
    ASSERT_TRUE(top);
    EXPECT_EQ(Sq(0, 3).GetItem(), top.get()) << "falls past the two holes into the first real cell";
    EXPECT_EQ(top->square, &Sq(0, 3)) << "and stays there over the hole at the end of the column";
    EXPECT_EQ(Sq(0, 0).GetItem(), nullptr);
    ASSERT_TRUE(caged);
    EXPECT_EQ(Sq(1, 1).GetItem(), caged.get()) << "a caged piece falls out of its cage like any other";
    EXPECT_EQ(Sq(1, 0).GetItem(), nullptr);
    EXPECT_EQ(Sq(1, 0).type, SquareTypes::WIREBLOCK) << "the cage stays";
}

class FreshBoardTest : public BoardCellsTest, public ::testing::WithParamInterface<int> {};

TEST_P(FreshBoardTest, IsFreeOfRunsWhenColoursAllow) {
    engine::Random::Seed(static_cast<uint64_t>(GetParam()));
    Play("10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n", 2 + GetParam() % 5, true);
    EXPECT_EQ(RunInView(lm().board), "") << "as dealt";
    // A deal without a move is reshuffled at once.
    ASSERT_TRUE(engine::Engine::Get().RunUntil([] { return game::BoardSettled(); }, 10));
    EXPECT_EQ(RunInView(lm().board), "");
    EXPECT_EQ(ViewAgainstRules(lm().board), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, FreshBoardTest, ::testing::Range(1, 11));

TEST_F(BoardCellsTest, LeavingForTheMapMidCascadeStopsTheBoardCleanly) {
    Play("10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n", 6, true);
    SetPieces({"1 1 0 3 4", "2 3 1 4 5", "3 4 5 1 2", "4 5 2 3 1", "5 2 3 4 0"});
    // The last move: its cascade ends the level, after the player has left.
    lm().board.PlaySetLimit(1);
    std::string why;
    ASSERT_TRUE(game::ScenarioSwap(2, 1, 0, -1, why)) << why;
    RunSeconds(0.15);
    ASSERT_FALSE(lm().board.AtRest()) << "the cascade is still being shown";
    lm().SetGameStatus(game::GameState::Map);
    RunSeconds(3);
    EXPECT_EQ(lm().gameStatus(), game::GameState::Map);
    for (const char* menu : {"CanvasGlobal/PreFailed", "CanvasGlobal/MenuComplete", "CanvasGlobal/MenuFailed"}) {
        const engine::GameObject* shown = engine::GameObject::Find(menu);
        EXPECT_TRUE(shown == nullptr || !shown->activeInHierarchy()) << menu << " opened over the map";
    }
}

TEST_F(BoardCellsTest, IngredientsAreDealtUpToTheirCountAndNeverInTheBottomRow) {
    // With one move left every new piece tries the first ingredient slot.
    SetLevelText(1,
                 "MODE 2\nSIZE 5/5\nLIMIT 0/1\nCOLOR LIMIT 5\nSTARS 100/200/300\nCOLLECT COUNT 2/0\nCOLLECT ITEMS 1/0\n"
                 "10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n");
    PlayLevel(1);
    int ingredients = 0;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            game::Item* i = lm().GetSquare(c, r)->GetItem();
            if (i == nullptr || i->currentType != game::ItemsTypes::INGREDIENT) continue;
            ++ingredients;
            EXPECT_LT(r, 4) << "never in the bottom row";
            EXPECT_EQ(i->COLOR, game::kIngredientColorBase + 1);
        }
    }
    EXPECT_EQ(ingredients, 2);
    EXPECT_EQ(ViewAgainstRules(lm().board), "");
}

}  // namespace
