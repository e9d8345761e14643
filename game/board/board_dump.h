#pragma once
// The board as the player sees it, written in the tokens of board_dump_format.h, and the rules'
// board set from them.
#include <string>

#include "game/board/board_dump_format.h"

namespace game {

class Board;

// The token of the piece shown at (col, row); at rest the rules' piece there.
std::string PieceToken(const Board& board, int col, int row);
// The token of the cell at (col, row).
std::string CellToken(const Board& board, int col, int row);
// Every row of piece tokens, each ended by a newline.
std::string PieceRows(const Board& board);
// Every row of cell tokens, each ended by a newline.
std::string CellRows(const Board& board);
// Puts a piece of the given token into the rules' (col, row), replacing what is there; the
// board shows it after Board::ShowRulesBoard.
void SetPieceFromToken(Board& board, int col, int row, const std::string& token);

}  // namespace game
