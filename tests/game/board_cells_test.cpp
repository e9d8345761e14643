// Hits on cells, falling through holes and the colour choice of new pieces.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/board/board_dump.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/playtest/scenario_runner.h"
#include "tests/support/game_fixture.h"

using game::SquareTypes;

namespace {

class BoardCellsTest : public GameTest {
protected:
    void Play(const std::string& grid, int colors = 6) {
        SetLevelText(
            1, "MODE 3\nSIZE 5/5\nLIMIT 0/20\nCOLOR LIMIT " + std::to_string(colors) + "\nSTARS 100/200/300\n" + grid);
        PlayLevel(1);
    }
    game::Square& Sq(int c, int r) { return *lm().GetSquare(c, r); }
};

TEST_F(BoardCellsTest, HitsPeelLayersTopFirst) {
    Play("23 50 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n");
    int blocks = lm().TargetBlocks;
    // [block layer, cage]: the cage goes first, then the block layer.
    game::Square& caged = Sq(0, 0);
    caged.DestroyBlock();
    EXPECT_EQ(caged.type, SquareTypes::BLOCK);
    EXPECT_EQ(game::LevelManager::Score, lm().scoreForWireBlock);
    EXPECT_EQ(lm().TargetBlocks, blocks);
    caged.DestroyBlock();
    EXPECT_EQ(caged.type, SquareTypes::EMPTY);
    EXPECT_EQ(lm().TargetBlocks, blocks - 1);
    caged.DestroyBlock();
    EXPECT_EQ(lm().TargetBlocks, blocks - 1) << "a cell without layers takes no more";
    // A double block needs two hits and lowers the count by two.
    game::Square& twice = Sq(1, 0);
    twice.DestroyBlock();
    EXPECT_EQ(twice.type, SquareTypes::BLOCK);
    twice.DestroyBlock();
    EXPECT_EQ(twice.type, SquareTypes::EMPTY);
    EXPECT_EQ(lm().TargetBlocks, blocks - 3);
}

TEST_F(BoardCellsTest, HitsPassToNeighbouringSolidsOnceAndNotBetweenSolids) {
    Play("10 14 14 10 10\n10 10 10 17 10\n10 10 10 10 10\n10 16 10 10 10\n10 10 10 10 10\n");
    // A hit on (1, 1) reaches the crate above it; the crate's own hit does not reach (2, 0).
    Sq(1, 1).DestroyBlock();
    EXPECT_EQ(Sq(1, 0).type, SquareTypes::EMPTY);
    EXPECT_EQ(Sq(2, 0).type, SquareTypes::SOLIDBLOCK) << "two solids side by side do not damage each other";
    // The crate at (2, 0) next to two hits takes only one: after it, it is a plain cell.
    // The same hit reaches the spreading block at (3, 1) and marks that one was destroyed.
    lm().board.thrivingBlockDestroyed = false;
    Sq(2, 1).DestroyBlock();
    EXPECT_EQ(Sq(2, 0).type, SquareTypes::EMPTY);
    EXPECT_EQ(Sq(3, 1).type, SquareTypes::EMPTY);
    EXPECT_TRUE(lm().board.thrivingBlockDestroyed);
    Sq(3, 0).DestroyBlock();
    EXPECT_EQ(Sq(2, 0).type, SquareTypes::EMPTY);
    // Stones never go.
    Sq(1, 3).DestroyBlock();
    Sq(1, 2).DestroyBlock();
    EXPECT_EQ(Sq(1, 3).type, SquareTypes::UNDESTROYABLE);
}

TEST_F(BoardCellsTest, FallOutSkipsHolesAndStopsAtTheEnd) {
    Play("10 10 10 10 10\n00 10 10 10 10\n00 10 10 10 10\n10 10 10 10 10\n00 10 10 10 10\n");
    game::Item* top = Sq(0, 0).GetItem();
    game::SetPieceFromToken(lm().board, 0, 3, ".");
    Sq(0, 0).FallOut();
    EXPECT_EQ(Sq(0, 3).GetItem(), top) << "falls past the two holes into the first real cell";
    EXPECT_EQ(top->square, &Sq(0, 3));
    EXPECT_EQ(Sq(0, 0).GetItem(), nullptr);
    Sq(0, 3).FallOut();
    EXPECT_EQ(Sq(0, 3).GetItem(), top) << "a column that ends in holes keeps the piece";
    // A caged piece falls out of its cage like any other.
    game::Item* above = Sq(1, 0).GetItem();
    game::SetPieceFromToken(lm().board, 1, 1, ".");
    Sq(1, 0).type = SquareTypes::WIREBLOCK;
    Sq(1, 0).FallOut();
    EXPECT_EQ(Sq(1, 1).GetItem(), above);
}

TEST_F(BoardCellsTest, NewPiecesAvoidTheirNeighboursColoursWhenOneIsFree) {
    Play("10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n", 4);
    for (int trial = 0; trial < 200; ++trial) {
        int c = engine::Random::Range(0, 5), r = engine::Random::Range(0, 4);
        game::SetPieceFromToken(lm().board, c, r, ".");
        game::Item* fresh = Sq(c, r).GenItem(false);
        ASSERT_NE(fresh, nullptr);
        auto colourAt = [&](int cc, int rr) {
            game::Square* s = lm().GetSquare(cc, rr);
            return s && s->GetItem() ? s->GetItem()->COLOR : -1;
        };
        if (c >= 2) {
            EXPECT_NE(fresh->COLOR, colourAt(c - 1, r));
        }
        if (c < 4) {
            EXPECT_NE(fresh->COLOR, colourAt(c + 1, r));
        }
        EXPECT_NE(fresh->COLOR, colourAt(c, r + 1));
    }
}

class FreshBoardTest : public BoardCellsTest, public ::testing::WithParamInterface<int> {};

TEST_P(FreshBoardTest, IsFreeOfRunsWhenColoursAllow) {
    engine::Random::Seed(static_cast<uint64_t>(GetParam()));
    Play("10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n", 2 + GetParam() % 5);
    EXPECT_TRUE(lm().GetMatches().empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, FreshBoardTest, ::testing::Range(1, 11));

}  // namespace

namespace {

TEST_F(BoardCellsTest, LeavingForTheMapMidCascadeStopsTheBoardCleanly) {
    Play("10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n");
    lm().FindMatches();
    RunSeconds(0.15);
    lm().SetGameStatus(game::GameState::Map);
    RunSeconds(2);
    EXPECT_EQ(lm().gameStatus(), game::GameState::Map);
}

}  // namespace

namespace {

TEST_F(BoardCellsTest, IngredientsSpawnUpToTheirCountAndNeverInTheBottomRow) {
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
    // A check-only colour choice never makes one.
    game::Item* plain = lm().GetSquare(0, 0)->GetItem();
    if (plain->currentType != game::ItemsTypes::INGREDIENT) {
        for (int k = 0; k < 20; ++k) plain->GenColor(-1, true);
        EXPECT_NE(plain->currentType, game::ItemsTypes::INGREDIENT);
    }
}

}  // namespace
