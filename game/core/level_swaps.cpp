#include "game/core/level_swaps.h"

#include <cstddef>

namespace game {

namespace {

bool IsBase(SquareTypes block) {
    return block == SquareTypes::EMPTY || block == SquareTypes::BLOCK || block == SquareTypes::DOUBLEBLOCK;
}

struct Layout {
    const LevelFields& fields;

    const SquareBlocks* At(int col, int row) const {
        if (col < 0 || row < 0 || col >= fields.maxCols || row >= fields.maxRows) return nullptr;
        const std::size_t index = static_cast<std::size_t>(row * fields.maxCols + col);
        return index < fields.levelSquaresFile.size() ? &fields.levelSquaresFile[index] : nullptr;
    }
    bool Holds(int col, int row) const {
        const SquareBlocks* record = At(col, row);
        return record != nullptr && CanHoldPiece(*record);
    }
    // A caged piece stays where it is; it may still be part of a run.
    bool Swaps(int col, int row) const {
        return Holds(col, row) && !(IsBase(At(col, row)->block) && At(col, row)->obstacle == SquareTypes::WIREBLOCK);
    }
};

}  // namespace

bool CanHoldPiece(const SquareBlocks& record) {
    if (record.block == SquareTypes::NONE) return false;
    if (!IsBase(record.block)) return true;  // any other block digit builds a plain cell
    return record.obstacle != SquareTypes::SOLIDBLOCK && record.obstacle != SquareTypes::UNDESTROYABLE &&
           record.obstacle != SquareTypes::THRIVING;
}

bool AnySwapCanMakeRun(const LevelFields& fields) {
    const Layout layout{fields};
    constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int row = 0; row < fields.maxRows; ++row) {
        for (int col = 0; col < fields.maxCols; ++col) {
            if (!layout.Swaps(col, row)) continue;
            // The piece of a neighbour m comes into (col, row): a run through it needs two more
            // cells in a line with it, neither of them m, which now holds the piece that left.
            for (const auto& step : kSteps) {
                const int mCol = col + step[0];
                const int mRow = row + step[1];
                if (!layout.Swaps(mCol, mRow)) continue;
                for (int axis = 0; axis < 2; ++axis) {
                    const int dc = axis == 0 ? 1 : 0;
                    const int dr = axis == 0 ? 0 : 1;
                    for (int first = -2; first <= 0; ++first) {
                        bool run = true;
                        for (int k = first; k < first + 3 && run; ++k) {
                            const int c = col + k * dc;
                            const int r = row + k * dr;
                            if (k == 0) continue;
                            run = layout.Holds(c, r) && !(c == mCol && r == mRow);
                        }
                        if (run) return true;
                    }
                }
            }
        }
    }
    return false;
}

}  // namespace game
