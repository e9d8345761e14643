#pragma once
// BoardSnapshot: every cell's square and piece read once into flat arrays, so the board-wide
// searches (hints, runs, combines) look at plain pointers instead of resolving two handles
// per cell on every look.
#include <array>
#include <cstddef>

namespace game {

class Item;
class Board;
class Square;

class BoardSnapshot {
public:
    static constexpr int kMaxSide = 16;
    static constexpr int kMaxCells = kMaxSide * kMaxSide;

    int cols = 0;
    int rows = 0;

    // False when the board is larger than kMaxSide a side or a piece's square is not the cell
    // that holds it (then one piece could sit in two cells); the searches then take their
    // literal walks, which make no such assumption.
    bool Take(const Board& board);

    int Index(int col, int row) const { return row * cols + col; }
    // None for a cell past the board's squares or whose square is gone, as GetSquare.
    Square* SquareAt(int index) const { return squares_[static_cast<size_t>(index)]; }
    Item* ItemAt(int index) const { return items_[static_cast<size_t>(index)]; }

private:
    std::array<Square*, kMaxCells> squares_;
    std::array<Item*, kMaxCells> items_;
};

}  // namespace game
