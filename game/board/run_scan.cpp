#include "game/board/run_scan.h"

#include <array>
#include <cstdint>

#include "game/board/board_snapshot.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/core/level_manager.h"

namespace game {

namespace {

constexpr int kMaxCells = BoardSnapshot::kMaxSide * BoardSnapshot::kMaxSide;

// One scan's working state per cell: the square, whether FindMoreMatches takes the piece,
// whether it makes one colour with the piece below and the piece to the right, and what the
// scan has done there.
struct RunScan {
    const BoardSnapshot& board;
    LevelManager& lm;
    std::array<uint8_t, kMaxCells> present;  // GetNeighbor* returns the square
    std::array<uint8_t, kMaxCells> joinable;
    std::array<uint8_t, kMaxCells> joinsBelow;
    std::array<uint8_t, kMaxCells> joinsRight;
    std::array<uint8_t, kMaxCells> counted;
    std::array<int, kMaxCells> visits;
    std::array<int, 2 * BoardSnapshot::kMaxSide> table;  // the current run, in the order found
    int tableSize = 0;
    std::array<const Item*, kMaxCells> countedPieces;  // for lm.countedSquares, once each
    int countedCount = 0;

    RunScan(const BoardSnapshot& snapshot, LevelManager& manager) : board(snapshot), lm(manager) {
        const int cols = board.cols, rows = board.rows, cells = cols * rows;
        std::array<int, kMaxCells> colour;
        for (int k = 0; k < cells; ++k) {
            const size_t at = static_cast<size_t>(k);
            const Item* i = board.ItemAt(k);
            present[at] = board.SquareAt(k) != nullptr;
            joinable[at] = i != nullptr && !i->destroying && i->currentType != ItemsTypes::INGREDIENT &&
                           (!lm.onlyFalling || i->justCreatedItem);
            colour[at] = i != nullptr ? i->COLOR : 0;
            counted[at] = 0;
            visits[at] = 0;
        }
        auto joins = [&](int a, int b) {
            return joinable[static_cast<size_t>(a)] && joinable[static_cast<size_t>(b)] &&
                   colour[static_cast<size_t>(a)] == colour[static_cast<size_t>(b)];
        };
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < cols; ++col) {
                const int k = board.Index(col, row);
                joinsBelow[static_cast<size_t>(k)] = row + 1 < rows && joins(k, k + cols);
                joinsRight[static_cast<size_t>(k)] = col + 1 < cols && joins(k, k + 1);
            }
        }
    }

    void Enter(int k) {
        table[static_cast<size_t>(tableSize++)] = k;
        // Entered once per scan: a counted piece is never searched from again, and one line
        // search takes each cell at most once.
        if (!counted[static_cast<size_t>(k)]) {
            counted[static_cast<size_t>(k)] = 1;
            countedPieces[static_cast<size_t>(countedCount++)] = board.ItemAt(k);
        }
    }

    // FindMoreMatches from cell k with an empty table: along the line towards lower indices,
    // then towards higher. `joinsNext[x]` says that x + stride makes one colour with x;
    // `stepsBack` and `stepsOn` are the cells the line has on each side of k. The recursion
    // enters each piece of the run once and, from each, steps back onto the piece it came from,
    // already in the table: one more visit there. The first cell past each end is visited once.
    void FindLine(int k, const std::array<uint8_t, kMaxCells>& joinsNext, int stride, int stepsBack, int stepsOn) {
        auto visit = [&](int x) { ++visits[static_cast<size_t>(x)]; };
        visit(k);
        if (!joinable[static_cast<size_t>(k)]) return;
        Enter(k);
        int x = k, n = stepsBack;
        for (; n > 0 && joinsNext[static_cast<size_t>(x - stride)]; --n, x -= stride) {
            visit(x - stride);
            Enter(x - stride);
            visit(x);
        }
        if (n > 0 && present[static_cast<size_t>(x - stride)]) visit(x - stride);
        x = k, n = stepsOn;
        for (; n > 0 && joinsNext[static_cast<size_t>(x)]; --n, x += stride) {
            visit(x + stride);
            Enter(x + stride);
            visit(x);
        }
        if (n > 0 && present[static_cast<size_t>(x + stride)]) visit(x + stride);
    }
};

}  // namespace

bool ScanRunsOnSnapshot(LevelManager& lm, FindSeparating separating, int matches) {
    BoardSnapshot board;
    if (matches < 1 || !board.Take(lm)) return false;
    RunScan scan(board, lm);
    const int cells = board.cols * board.rows;
    // The run lists of the last scan are refilled in place, keeping their memory.
    size_t runs = 0;
    const int cols = board.cols, rows = board.rows;
    for (int col = 0; col < cols; ++col) {
        for (int row = 0; row < rows; ++row) {
            const int k = board.Index(col, row);
            if (board.ItemAt(k) == nullptr || scan.counted[static_cast<size_t>(k)]) continue;
            scan.tableSize = 0;
            if (separating != FindSeparating::HORIZONTAL) {
                scan.FindLine(k, scan.joinsBelow, cols, row, rows - 1 - row);
                if (scan.tableSize < matches) scan.tableSize = 0;
            }
            if (separating != FindSeparating::VERTICAL) {
                // A kept vertical run holds this cell, so the horizontal search stops on it.
                if (scan.tableSize > 0) {
                    ++scan.visits[static_cast<size_t>(k)];
                } else {
                    scan.FindLine(k, scan.joinsRight, 1, col, cols - 1 - col);
                }
                if (scan.tableSize < matches) scan.tableSize = 0;
            }
            if (scan.tableSize == 0) continue;
            if (runs == lm.newCombines.size()) lm.newCombines.emplace_back();
            std::vector<Item*>& run = lm.newCombines[runs++];
            run.clear();
            for (int t = 0; t < scan.tableSize; ++t) run.push_back(board.ItemAt(scan.table[static_cast<size_t>(t)]));
        }
    }
    lm.newCombines.resize(runs);
    lm.countedSquares.assign(scan.countedPieces.begin(), scan.countedPieces.begin() + scan.countedCount);
    for (int k = 0; k < cells; ++k) {
        if (int v = scan.visits[static_cast<size_t>(k)]; v > 0) board.SquareAt(k)->ccc += v;
    }
    return true;
}

void ScanRunsInSearchOrder(LevelManager& lm, FindSeparating separating, int matches) {
    lm.newCombines.clear();
    lm.countedSquares.clear();
    for (int col = 0; col < lm.maxCols; ++col) {
        for (int row = 0; row < lm.maxRows; ++row) {
            Square* s = lm.GetSquare(col, row, false);
            if (s == nullptr) continue;
            Item* i = s->GetItem();
            if (i != nullptr && lm.countedSquares.count(i) > 0) continue;
            std::vector<Item*> found = s->FindMatchesAround(separating, matches, nullptr);
            if (static_cast<int>(found.size()) >= matches) lm.newCombines.push_back(std::move(found));
        }
    }
}

}  // namespace game
