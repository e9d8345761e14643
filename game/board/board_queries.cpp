// Grid queries and the board-wide run scan.
#include <algorithm>

#include "game/board/board.h"
#include "game/board/item.h"
#include "game/board/square.h"

namespace game {

// Answers questions about the grid from squaresArray, which is stored row by row, with every
// lookup going through GetSquare. A safe lookup clamps to the nearest edge cell, while an unsafe
// one returns null outside the grid. The list queries that return pieces keep a null for each
// empty cell, so positions in the result still line up with cells.
Square* Board::GetSquare(int col, int row, bool safe) const {
    if (safe) {
        col = std::clamp(col, 0, maxCols() - 1);
        row = std::clamp(row, 0, maxRows() - 1);
    } else if (row >= maxRows() || col >= maxCols() || row < 0 || col < 0) {
        return nullptr;
    }
    // With 9 columns, column 2 of row 3 is index 3 * 9 + 2 = 29.
    size_t index = static_cast<size_t>(row * maxCols() + col);
    // Even a clamped position can miss while the array is shorter than the grid, so callers check
    // for null in safe mode too.
    if (index >= squaresArray.size()) return nullptr;
    return squaresArray[index].get();
}

std::vector<Item*> Board::GetRow(int row) const {
    std::vector<Item*> result;
    for (int col = 0; col < maxCols(); ++col) {
        Square* s = GetSquare(col, row, true);
        result.push_back(s ? s->GetItem() : nullptr);
    }
    return result;
}

std::vector<Item*> Board::GetColumn(int col) const {
    std::vector<Item*> result;
    for (int row = 0; row < maxRows(); ++row) {
        Square* s = GetSquare(col, row, true);
        result.push_back(s ? s->GetItem() : nullptr);
    }
    return result;
}

// Rows count downwards, so each column is searched from its highest row up to the first cell that
// isn't NONE. A column without one adds nothing, so an index in the result is not a column number.
std::vector<Square*> Board::GetBottomRow() const {
    std::vector<Square*> result;
    for (int col = 0; col < maxCols(); ++col) {
        for (int row = maxRows() - 1; row >= 0; --row) {
            Square* s = GetSquare(col, row, false);
            if (s && s->type != SquareTypes::NONE) {
                result.push_back(s);
                break;
            }
        }
    }
    return result;
}

std::vector<Item*> Board::GetItems() const {
    std::vector<Item*> result;
    result.reserve(squaresArray.size());
    for (int row = 0; row < maxRows(); ++row) {
        for (int col = 0; col < maxCols(); ++col) {
            Square* s = GetSquare(col, row, false);
            result.push_back(s ? s->GetItem() : nullptr);
        }
    }
    return result;
}

engine::Vec2 Board::GetPosition(const Square& square) const {
    return {static_cast<float>(square.col), static_cast<float>(square.row)};
}

engine::Vec2 Board::GetPosition(const Item& item) const {
    return item.square ? GetPosition(*item.square) : engine::Vec2();
}

// Always nine entries, the centre included. Clamping repeats edge cells: around (0, 0) the corner
// piece appears four times, so callers must cope with duplicates.
std::vector<Item*> Board::GetItemsAround(const Square& square) const {
    std::vector<Item*> result;
    for (int row = square.row - 1; row <= square.row + 1; ++row) {
        for (int col = square.col - 1; col <= square.col + 1; ++col) {
            Square* s = GetSquare(col, row, true);
            result.push_back(s ? s->GetItem() : nullptr);
        }
    }
    return result;
}

}  // namespace game
