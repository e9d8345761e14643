/*
 * Turns a board into rows of text tokens and puts a single piece token back. Reading goes through
 * the board's squares and the items on them, while SetPieceFromToken changes only the rules'
 * board, so the two can differ until the squares catch up. Both row functions share one loop and
 * differ only in the token function they pass to it.
 */
#include "game/board/board_dump.h"

#include "game/board/board.h"
#include "game/board/item.h"
#include "game/board/square.h"

namespace game {

std::string PieceToken(const Board& board, int col, int row) {
    Square* s = board.GetSquare(col, row, false);
    if (s == nullptr || !s->CanGoInto()) return "#";
    const Item* i = s->GetItem();
    return i == nullptr ? "." : PieceTokenOf(i->currentType, i->COLOR);
}

std::string CellToken(const Board& board, int col, int row) {
    Square* s = board.GetSquare(col, row, false);
    if (s == nullptr || s->type == SquareTypes::NONE) return "#";
    return CellTokenOf(s->type, static_cast<int>(s->block.size()));
}

namespace {

// The last column gets the newline in place of the space, so three cells give "0 1 .\n" with no
// trailing blank.
std::string Rows(const Board& board, std::string (*token)(const Board& board, int col, int row)) {
    std::string rows;
    for (int row = 0; row < board.maxRows(); ++row) {
        for (int col = 0; col < board.maxCols(); ++col)
            rows += token(board, col, row) + (col + 1 < board.maxCols() ? " " : "\n");
    }
    return rows;
}

}  // namespace

std::string PieceRows(const Board& board) { return Rows(board, PieceToken); }

std::string CellRows(const Board& board) { return Rows(board, CellToken); }

void SetPieceFromToken(Board& board, int col, int row, const std::string& token) {
    RulesCore& rules = board.rules;
    const Square* s = board.GetSquare(col, row, false);
    // A "#" token or a cell that cannot hold a piece leaves the rules' board unchanged, so a whole
    // dump can be fed back cell by cell.
    if (!rules.On(col, row) || token == "#" || s == nullptr || !s->CanGoInto()) return;
    if (token == ".") {
        rules.RemovePiece(col, row);
        return;
    }
    ItemsTypes type = ItemsTypes::NONE;
    int color = 0;
    if (PieceOfToken(token, type, color)) rules.PlacePiece(col, row, color, type);
}

}  // namespace game
