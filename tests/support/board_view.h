#pragma once
// The board as the player sees it, held against the rules' board, for tests that play a level
// through the scene and check that what shows is what the rules did.
#include <string>
#include <vector>

namespace game {
class Board;
}

// Empty when every cell shows the rules' kind and layers and holds the rules' piece (that
// object, colour and kind, in the middle of the cell) or nothing; otherwise the first cell
// that differs and how.
std::string ViewAgainstRules(const game::Board& board);
// The first run of three of one colour on the board as shown (ingredients never run), or empty.
std::string RunInView(const game::Board& board);
// Sets the rules' board from rows of piece tokens, one row a string, and shows it. "." is a
// filler: colours 3 to 5 along the diagonals, which make no run of their own.
void SetBoardRows(game::Board& board, const std::vector<std::string>& rows);
