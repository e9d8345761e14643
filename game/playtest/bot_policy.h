#pragma once
// What the playtest bots see and how they choose, apart from where the board comes from: the
// scene's pieces (playtest_bot.cpp) or the rules core's (core_bots.cpp) fill one BoardView,
// and both list the same legal swaps and value them the same way.
#include <cstddef>
#include <vector>

#include "game/rules/piece_types.h"

namespace game {

struct BotMove;

struct BotCell {
    bool piece = false;    // holds a piece that may take part in a swap
    bool movable = false;  // not caged
    int color = -1;        // -1: no colour that makes runs (none, bomb, ingredient)
    ItemsTypes type = ItemsTypes::NONE;
    int layers = 0;       // block layers or obstacle under the piece
    bool wanted = false;  // a colour the level's collect goal asks for
};

class BoardView {
public:
    int cols = 0, rows = 0;
    std::vector<BotCell> cells;
    bool ingredientGoal = false;

    BotCell& at(int col, int row) { return cells[static_cast<size_t>(row * cols + col)]; }
    const BotCell& at(int col, int row) const { return cells[static_cast<size_t>(row * cols + col)]; }
    bool on(int col, int row) const { return col >= 0 && row >= 0 && col < cols && row < rows; }

    // Length of the run of `color` through (col, row) along (dc, dr), the cell itself included.
    int Run(int col, int row, int dc, int dr, int color) const;
};

// Every legal swap of the view, in row-major order of the dragged piece, right before down,
// each with greedy's value of it.
void ListBotMoves(BoardView& view, std::vector<BotMove>& moves);

}  // namespace game
