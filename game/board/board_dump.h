#pragma once
// The board of the level in play read and written in the tokens of board_dump_format.h.
#include <string>

#include "game/board/board_dump_format.h"

namespace game {

// The token of the piece at (col, row).
std::string PieceToken(int col, int row);
// The token of the cell at (col, row).
std::string CellToken(int col, int row);
// Every row of piece tokens, each ended by a newline.
std::string PieceRows();
// Every row of cell tokens, each ended by a newline.
std::string CellRows();
// Puts a piece of the given token into (col, row), replacing what is there.
void SetPieceFromToken(int col, int row, const std::string& token);

}  // namespace game
