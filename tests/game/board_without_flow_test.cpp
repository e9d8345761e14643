// A board on its own: cells, pieces and the rules in a bare scene, held by a small owner that
// stands in for the game flow and records what the board tells it.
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
#include "tests/support/board_view.h"
#include "tests/support/engine_fixture.h"

namespace {

// Stands on both sides the board needs: an engine component in the scene and the BoardOwner that
// it reports to. Calls are stored or summed, so tests can compare what was shown with what the
// rules hold.
class RecordingOwner : public engine::Component, public game::BoardOwner {
public:
    // Must stay above board: members are constructed in the order they are declared, and board's
    // initialiser takes this one.
    game::LevelFields level;
    game::Board board{*this, *this, level};

    // Changed through SetGameStatus, which is how Build learns that the board has gone into play.
    game::GameState state = game::GameState::WaitForPopup;
    // Every value in the order shown, so a test can tell one report from several.
    std::vector<int> movesShown;
    std::vector<int> limitsShown;
    // A running sum of the points shown, to be compared with the rules' score.
    int pointsShown = 0;
    int blocksCleared = 0;
    int deals = 0;
    int soundsPlayed = 0;

    game::GameState gameStatus() const override { return state; }
    void SetGameStatus(game::GameState s) override { state = s; }
    game::RulesConfig LevelRulesConfig() override { return {}; }
    void ShowLimit(int limit) override { limitsShown.push_back(limit); }
    void ShowMoves(int moves) override { movesShown.push_back(moves); }
    void ShowScore(int points, engine::Vec3, int) override { pointsShown += points; }
    void ShowBlockCleared() override { ++blocksCleared; }
    void ShowCollected(int, engine::GameObject*, engine::Vec3) override {}
    void HandSpent() override {}
    void ShowLevelComplete() override {}
    void PiecesGenerated() override { ++deals; }
    void PlaySound(const std::string&, int) override { ++soundsPlayed; }
};

class BoardWithoutFlowTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Static game state outlives a test, so it is cleared here and again in TearDown.
        game::ResetGameStatics();
        game::RegisterBoardTemplates();
        engine::Random::Seed(7);
        // A plain pointer to a component that its game object holds; it must not be used once the
        // engine is torn down.
        owner = &engine::GameObject::Create("Owner").AddComponent<RecordingOwner>();
        owner->board.StartUpBoard();
    }

    // A board of `rows` (piece tokens, "." for a colour of a pattern without runs, which has
    // moves, so the rules do not reshuffle it) on the cells of `cells` (plain where none is
    // given), its rules started, in play.
    game::Board& Build(const std::vector<std::string>& rows, std::vector<game::SquareBlocks> cells = {}) {
        // The same fields the board was constructed with, so they have to be filled in before
        // GenerateLevel.
        game::LevelFields& level = owner->level;
        level.maxRows = static_cast<int>(rows.size());
        // Tokens are one character with a space between: "2 2 0 . ." has 9 characters, and (9 + 1)
        // / 2 gives 5 columns.
        level.maxCols = static_cast<int>((rows[0].size() + 1) / 2);
        level.colorLimit = 3;
        level.Limit = 10;
        level.star1 = level.star2 = level.star3 = 100000;
        // As the flow does: a record for every cell, before the board is built on them.
        cells.resize(static_cast<size_t>(level.maxCols * level.maxRows));
        level.levelSquaresFile = cells;
        game::Board& board = owner->board;
        // The order matters: cells first, then the rules, then the hand-set pieces over the dealt
        // ones, and only then is the result shown.
        board.ResetBoard();
        board.GenerateLevel();
        board.StartRules(7);
        for (int r = 0; r < level.maxRows; ++r) {
            for (int c = 0; c < level.maxCols; ++c) {
                const std::string t = rows[static_cast<size_t>(r)].substr(static_cast<size_t>(c) * 2, 1);
                // The pattern gives 0 0 1 1 2 in row 0, 1 1 2 2 0 in row 1 and 2 2 0 0 1 in row 2.
                // Equal colours come in pairs at most along a row and never touch in a column.
                // Tokens given by hand can still form a run with it.
                game::SetPieceFromToken(board, c, r, t == "." ? std::to_string((c / 2 + r) % 3) : t);
            }
        }
        board.ShowRulesBoard();
        // Runs frames until the entry slide has ended, for three seconds at most.
        eng().RunUntil([&] { return owner->state == game::GameState::Playing; }, 3);
        return board;
    }

    void TearDown() override {
        EngineTest::TearDown();
        game::ResetGameStatics();
    }

    // Both conditions are needed: pieces at rest do not yet mean that input is free again. False
    // means the time ran out.
    bool RunUntilAtRest(double seconds) {
        return eng().RunUntil([&] { return owner->board.AtRest() && !game::Board::DragBlocked; }, seconds);
    }

    RecordingOwner* owner = nullptr;
};

TEST_F(BoardWithoutFlowTest, PlainCellsAreDealtAndTheEntrySlideEndsInPlay) {
    game::Board& board = Build({". . . .", ". . . .", ". . . ."});
    EXPECT_EQ(owner->state, game::GameState::Playing);
    EXPECT_EQ(owner->deals, 1);
    EXPECT_EQ(game::CellRows(board), "E E E E\nE E E E\nE E E E\n");
    EXPECT_EQ(ViewAgainstRules(board), "");
}

TEST_F(BoardWithoutFlowTest, ASwapThatMakesARunIsShownAsTheRulesPlayedIt) {
    // Row 0 reads 2 2 0 . .; the 2 below the 0 swaps up and completes 2 2 2.
    game::Board& board = Build({"2 2 0 . .", ". . 2 . .", ". . . . .", ". . . . ."});
    // References to the three pieces that will form the run, two from row 0 and the one below the
    // gap. They turn empty once their pieces are destroyed, which is checked after the swap.
    std::vector<engine::Ref<game::Item>> run;
    for (int c = 0; c < 3; ++c) run.push_back(board.GetSquare(c, c < 2 ? 0 : 1)->item);
    ASSERT_EQ(RunInView(board), "") << "no run before the swap";

    // The vector points against the travel: {0, -1, 0} sends the piece up a row, and {-1, 0, 0}
    // sends it to the right.
    board.GetSquare(2, 1)->GetItem()->SwitchDirection({0, -1, 0});
    ASSERT_TRUE(RunUntilAtRest(10));

    // Exactly one report: the cascade that follows a swap is not a move of its own.
    EXPECT_EQ(owner->movesShown, std::vector<int>{1});
    ASSERT_FALSE(owner->limitsShown.empty());
    EXPECT_EQ(owner->limitsShown.back(), 9);
    EXPECT_EQ(board.rules.Limit(), 9);
    for (const auto& piece : run) EXPECT_FALSE(piece) << "the run's pieces are gone";
    // Three pieces give 30; this is a lower bound because pieces that fall in may make further
    // runs.
    EXPECT_GE(owner->pointsShown, 30);
    EXPECT_EQ(owner->pointsShown, board.rules.Score()) << "every point the rules scored was shown";
    EXPECT_EQ(owner->state, game::GameState::Playing);
    EXPECT_EQ(ViewAgainstRules(board), "");
    EXPECT_EQ(RunInView(board), "") << "the cascade leaves no run";
    EXPECT_EQ(game::PieceRows(board).find('.'), std::string::npos) << "refilled:\n" << game::PieceRows(board);
}

TEST_F(BoardWithoutFlowTest, ASwapWithoutARunGoesBackAndCostsNothing) {
    game::Board& board = Build({". . . .", ". . . .", ". . . ."});
    const std::string before = game::PieceRows(board);
    // Row 0 reads 0 0 1 1, so this swap would give 0 1 0 1, and neither column 1 (1 1 2) nor
    // column 2 (0 2 0) gets a run.
    game::Item* dragged = board.GetSquare(1, 0)->GetItem();
    dragged->SwitchDirection({-1, 0, 0});  // towards (2, 0)
    // No frame has run since the drag, so the block has to be set within SwitchDirection itself.
    EXPECT_TRUE(game::Board::DragBlocked) << "the swap there and back is shown before the next one";
    ASSERT_TRUE(RunUntilAtRest(5));
    EXPECT_TRUE(owner->movesShown.empty());
    EXPECT_EQ(board.rules.Limit(), 10);
    EXPECT_EQ(owner->pointsShown, 0);
    EXPECT_EQ(game::PieceRows(board), before);
    // Equal rows could hide two pieces of one colour trading places; this checks that the very
    // same piece is back.
    EXPECT_EQ(board.GetSquare(1, 0)->GetItem(), dragged);
    EXPECT_EQ(ViewAgainstRules(board), "");
}

TEST_F(BoardWithoutFlowTest, ADragTowardsTheEdgeAfterASwapThatNeverStartedIsDropped) {
    game::Board& board = Build({". . .", ". . .", ". . ."});
    game::Item* corner = board.GetSquare(2, 0)->GetItem();
    // With the field inactive the first swap cannot start, which leaves the piece with a drag that
    // came to nothing.
    board.GameField->SetActive(false);
    corner->SwitchDirection({1, 0, 0});  // towards (1, 0) while the pieces are switched off
    board.GameField->SetActive(true);
    corner->SwitchDirection({-1, 0, 0});  // towards the right edge, where there is no cell
    // Must be empty and not still hold the neighbour from the first drag, or the second one would
    // swap with a piece on the wrong side.
    EXPECT_FALSE(corner->switchItem);
    ASSERT_TRUE(RunUntilAtRest(2));
    EXPECT_TRUE(owner->movesShown.empty());
    EXPECT_EQ(ViewAgainstRules(board), "");
}

TEST_F(BoardWithoutFlowTest, AHitOnABlockLayerIsTheOwnersToCount) {
    // A run of three over two block cells: each layer is reported once.
    std::vector<game::SquareBlocks> cells(2);
    // Records run row by row, so these are (0, 0) and (1, 0). Build fills the other ten with plain
    // cells.
    cells[0].block = cells[1].block = game::SquareTypes::BLOCK;
    game::Board& board = Build({"1 1 0 2", "0 2 1 .", ". . . ."}, cells);
    ASSERT_EQ(game::CellRows(board).substr(0, 8), "B1 B1 E ");
    // The 1 moves up and row 0 becomes 1 1 1 2. The third piece of the run lies on a plain cell,
    // so two layers are hit and not three.
    board.GetSquare(2, 1)->GetItem()->SwitchDirection({0, -1, 0});
    ASSERT_TRUE(RunUntilAtRest(10));
    EXPECT_EQ(owner->blocksCleared, 2);
    // The first eight characters are now the whole first row, since "B1" has shrunk to "E" twice.
    EXPECT_EQ(game::CellRows(board).substr(0, 8), "E E E E\n");
    EXPECT_EQ(owner->pointsShown, board.rules.Score());
    EXPECT_GE(owner->pointsShown, 30 + 2 * 100) << "three pieces and two layers";
    EXPECT_EQ(ViewAgainstRules(board), "") << "the layers are gone from the cells too";
}

TEST_F(BoardWithoutFlowTest, TheSoundRecordStaysBoundedAndKeepsTheLatest) {
    // A window plays for hours; the record of the board's sounds must not grow with it.
    game::Board& board = Build({". . .", ". . .", ". . ."});
    // Building the board may already have played sounds, so the record and the owner's counter
    // both start from zero here.
    game::ClearPlayedSounds();
    owner->soundsPlayed = 0;
    for (int i = 0; i < 10000; ++i) board.BoardPlaySound(std::to_string(i), 0);
    // The record may drop old entries but has to end with the newest, while the owner is told of
    // all 10000.
    EXPECT_LE(game::PlayedSounds().size(), 4096u);
    EXPECT_EQ(game::PlayedSounds().back(), "9999");
    EXPECT_EQ(owner->soundsPlayed, 10000) << "every sound still reaches the owner";
}

}  // namespace
