// A board on its own: cells, pieces and the cascade in a bare scene, held by a small owner that
// stands in for the game flow and records what the board asks of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/board/board.h"
#include "game/board/board_dump.h"
#include "game/board/board_effects.h"
#include "game/board/board_owner.h"
#include "game/board/board_sounds.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/scenes/game_statics.h"
#include "tests/support/engine_fixture.h"

namespace {

class RecordingOwner : public engine::Component, public game::BoardOwner {
public:
    game::LevelFields level;
    game::Board board{*this, *this, level};

    game::GameState state = game::GameState::WaitForPopup;
    int movesSpent = 0;
    int soundsPlayed = 0;
    int limitAdded = 0;
    int piecesScored = 0;
    int winLoseChecks = 0;
    std::vector<game::SquareTypes> cellsHit;

    game::GameState gameStatus() const override { return state; }
    void SetGameStatus(game::GameState s) override { state = s; }
    void SpendMove() override {
        ++movesSpent;
        --level.Limit;
    }
    int CurrentMove() const override { return movesSpent; }
    void AddLimit(int amount) override { limitAdded += amount; }
    bool HandBoostArmed() const override { return false; }
    void SpendHandBoost() override {}
    void PieceScored(engine::Vec3, int) override { ++piecesScored; }
    void CellHit(game::SquareTypes kind, engine::Vec3) override { cellsHit.push_back(kind); }
    void CheckCollectedTarget(engine::GameObject&) override {}
    bool CollectedPieceFlying() const override { return false; }
    void CheckWinLose() override { ++winLoseChecks; }
    void PiecesGenerated() override {}
    void SetPreBoosts() override {}
    void PlaySound(const std::string&, int) override { ++soundsPlayed; }
};

class BoardWithoutFlowTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::ResetGameStatics();
        game::RegisterBoardTemplates();
        engine::Random::Seed(7);
        owner = &engine::GameObject::Create("Owner").AddComponent<RecordingOwner>();
        owner->board.StartUpBoard();
    }

    // A board of `rows` (piece tokens, "." for a colour of the no-run pattern) on the cells of
    // `cells`, built and in play.
    game::Board& Build(const std::vector<std::string>& rows, const std::vector<game::SquareBlocks>& cells = {}) {
        game::LevelFields& level = owner->level;
        level.maxRows = static_cast<int>(rows.size());
        level.maxCols = static_cast<int>((rows[0].size() + 1) / 2);
        level.colorLimit = 3;
        level.levelSquaresFile = cells;  // cells past the records are plain
        game::Board& board = owner->board;
        board.ResetBoard();
        board.GenerateLevel();
        for (int r = 0; r < level.maxRows; ++r) {
            for (int c = 0; c < level.maxCols; ++c) {
                const std::string t = rows[static_cast<size_t>(r)].substr(static_cast<size_t>(c) * 2, 1);
                game::SetPieceFromToken(board, c, r, t == "." ? std::to_string((c + 2 * r) % 3) : t);
            }
        }
        eng().RunUntil([&] { return owner->state == game::GameState::Playing; }, 3);
        return board;
    }

    void TearDown() override {
        EngineTest::TearDown();
        game::ResetGameStatics();
    }

    bool RunUntilAtRest(double seconds) {
        return eng().RunUntil([&] { return !owner->board.BoardBusy() && !game::Board::DragBlocked; }, seconds);
    }

    RecordingOwner* owner = nullptr;
};

TEST_F(BoardWithoutFlowTest, CellsWithoutARecordArePlainAndTheEntrySlideEndsInPlay) {
    Build({". . . .", ". . . .", ". . . ."});
    EXPECT_EQ(owner->state, game::GameState::Playing);
    EXPECT_EQ(game::CellRows(owner->board), "E E E E\nE E E E\nE E E E\n");
}

TEST_F(BoardWithoutFlowTest, ASwapThatMakesARunSpendsOneMoveAndDestroysTheRun) {
    // Row 0 reads 2 2 0 . .; the 2 below the 0 swaps up and completes 2 2 2.
    game::Board& board = Build({"2 2 0 . .", ". . 2 . .", ". . . . .", ". . . . ."});
    owner->level.Limit = 10;
    std::vector<engine::Ref<game::Item>> run;
    for (int c = 0; c < 3; ++c) run.push_back(board.GetSquare(c, c < 2 ? 0 : 1)->item);
    ASSERT_EQ(board.GetMatches().size(), 0u) << "no run before the swap";

    board.GetSquare(2, 1)->GetItem()->SwitchDirection({0, -1, 0});
    ASSERT_TRUE(RunUntilAtRest(10));

    EXPECT_EQ(owner->movesSpent, 1);
    EXPECT_EQ(owner->level.Limit, 9);
    for (const auto& piece : run) EXPECT_FALSE(piece) << "the run's pieces are gone";
    EXPECT_GE(owner->piecesScored, 3);
    EXPECT_GE(owner->winLoseChecks, 1) << "the cascade ended in play";
    EXPECT_TRUE(board.GetMatches().empty()) << "the cascade leaves no run";
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            game::Item* i = board.GetSquare(c, r)->GetItem();
            ASSERT_NE(i, nullptr) << "refilled: " << c << "," << r;
            EXPECT_EQ(i->square, board.GetSquare(c, r));
        }
    }
}

TEST_F(BoardWithoutFlowTest, ASwapWithoutARunGoesBackAndCostsNothing) {
    game::Board& board = Build({". . . .", ". . . .", ". . . ."});
    const std::string before = game::PieceRows(board);
    board.GetSquare(0, 0)->GetItem()->SwitchDirection({-1, 0, 0});
    ASSERT_TRUE(RunUntilAtRest(5));
    EXPECT_EQ(owner->movesSpent, 0);
    EXPECT_EQ(game::PieceRows(board), before);
}

TEST_F(BoardWithoutFlowTest, ADragTowardsTheEdgeAfterASwapThatNeverStartedIsDropped) {
    game::Board& board = Build({". . .", ". . .", ". . ."});
    game::Item* corner = board.GetSquare(2, 0)->GetItem();
    board.GameField->SetActive(false);
    corner->SwitchDirection({1, 0, 0});  // towards (1, 0): the hidden piece starts no swap
    board.GameField->SetActive(true);
    corner->SwitchDirection({-1, 0, 0});  // towards the right edge, where there is no cell
    EXPECT_FALSE(corner->switchItem);
    ASSERT_TRUE(RunUntilAtRest(2));
    EXPECT_EQ(owner->movesSpent, 0);
}

TEST_F(BoardWithoutFlowTest, AHitOnABlockLayerIsTheOwnersToCount) {
    // A run of three over two block cells: each layer is reported once, as a block.
    std::vector<game::SquareBlocks> cells(12);
    cells[0].block = cells[1].block = game::SquareTypes::BLOCK;
    game::Board& board = Build({"1 1 1 .", ". . . .", ". . . ."}, cells);
    board.refillDisabled = true;
    game::Board::DragBlocked = true;
    board.FindMatches();
    ASSERT_TRUE(RunUntilAtRest(10));
    EXPECT_EQ(owner->cellsHit, (std::vector<game::SquareTypes>{game::SquareTypes::BLOCK, game::SquareTypes::BLOCK}));
    EXPECT_EQ(game::CellRows(board).substr(0, 8), "E E E E\n");
    EXPECT_EQ(owner->movesSpent, 0) << "a cascade alone spends no move";
}

TEST_F(BoardWithoutFlowTest, TheSoundRecordStaysBoundedAndKeepsTheLatest) {
    // A window plays for hours; the record of the board's sounds must not grow with it.
    game::Board& board = Build({". . .", ". . .", ". . ."});
    game::ClearPlayedSounds();
    for (int i = 0; i < 10000; ++i) board.BoardPlaySound(std::to_string(i), 0);
    EXPECT_LE(game::PlayedSounds().size(), 4096u);
    EXPECT_EQ(game::PlayedSounds().back(), "9999");
    EXPECT_EQ(owner->soundsPlayed, 10000) << "every sound still reaches the owner";
}

}  // namespace
