#include "game/board/run_scan.h"

#include <array>

#include "game/board/board_snapshot.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/core/level_manager.h"

namespace game {

namespace {

constexpr int kMaxCells = BoardSnapshot::kMaxSide * BoardSnapshot::kMaxSide;

// One scan's working state: which cells can join a run of a colour, which pieces were looked
// at, and the visits FindMoreMatches would have counted.
struct RunScan {
    const BoardSnapshot& board;
    LevelManager& lm;
    std::array<int, kMaxCells> colour;     // the piece's COLOR
    std::array<bool, kMaxCells> joinable;  // a piece that FindMoreMatches would take for its colour
    std::array<bool, kMaxCells> present;   // a square (GetNeighbor* returns it)
    std::array<bool, kMaxCells> counted;
    std::array<int, kMaxCells> visits;
    std::array<int, 2 * BoardSnapshot::kMaxSide> table;  // the current run, in the order found
    int tableSize = 0;

    bool Joins(int k, int c) const { return joinable[static_cast<size_t>(k)] && colour[static_cast<size_t>(k)] == c; }

    void Enter(int k) {
        table[static_cast<size_t>(tableSize++)] = k;
        // Entered once per scan: a counted piece is never searched from again, and one line
        // search takes each cell at most once.
        if (!counted[static_cast<size_t>(k)]) {
            counted[static_cast<size_t>(k)] = true;
            lm.countedSquares.InsertNew(board.ItemAt(k));
        }
    }

    // FindMoreMatches from cell k with an empty table, towards lower (col, row) along the line
    // first and then towards higher. `steps` are the cells the line has on each side of k, and
    // `stride` the index step along it. The recursion enters each piece of the line once and,
    // from each, steps back onto the piece it came from, already in the table: one more visit
    // there.
    void FindLine(int k, int c, int stride, int stepsBack, int stepsOn) {
        ++visits[static_cast<size_t>(k)];
        if (!Joins(k, c)) return;
        Enter(k);
        for (int direction = -1; direction <= 1; direction += 2) {
            int from = k;
            const int step = direction * stride;
            for (int n = direction < 0 ? stepsBack : stepsOn; n > 0; --n) {
                const int next = from + step;
                if (!present[static_cast<size_t>(next)]) break;
                ++visits[static_cast<size_t>(next)];
                if (!Joins(next, c)) break;
                Enter(next);
                ++visits[static_cast<size_t>(from)];
                from = next;
            }
        }
    }
};

}  // namespace

bool ScanRunsOnSnapshot(LevelManager& lm, FindSeparating separating, int matches) {
    BoardSnapshot board;
    if (matches < 1 || !board.Take(lm)) return false;
    RunScan scan{board, lm, {}, {}, {}, {}, {}, {}, 0};
    const int cells = board.cols * board.rows;
    for (int k = 0; k < cells; ++k) {
        const Item* i = board.ItemAt(k);
        const size_t at = static_cast<size_t>(k);
        scan.present[at] = board.SquareAt(k) != nullptr;
        if (i == nullptr) continue;
        scan.colour[at] = i->COLOR;
        scan.joinable[at] =
            !i->destroying && i->currentType != ItemsTypes::INGREDIENT && (!lm.onlyFalling || i->justCreatedItem);
    }
    lm.newCombines.clear();
    lm.countedSquares.clear();
    const int cols = board.cols, rows = board.rows;
    for (int col = 0; col < cols; ++col) {
        for (int row = 0; row < rows; ++row) {
            const int k = board.Index(col, row);
            if (board.ItemAt(k) == nullptr || scan.counted[static_cast<size_t>(k)]) continue;
            scan.tableSize = 0;
            if (separating != FindSeparating::HORIZONTAL) {
                scan.FindLine(k, scan.colour[static_cast<size_t>(k)], cols, row, rows - 1 - row);
                if (scan.tableSize < matches) scan.tableSize = 0;
            }
            if (separating != FindSeparating::VERTICAL) {
                // A kept vertical run holds this cell, so the horizontal search stops on it.
                if (scan.tableSize > 0)
                    ++scan.visits[static_cast<size_t>(k)];
                else
                    scan.FindLine(k, scan.colour[static_cast<size_t>(k)], 1, col, cols - 1 - col);
                if (scan.tableSize < matches) scan.tableSize = 0;
            }
            if (scan.tableSize == 0) continue;
            std::vector<Item*>& run = lm.newCombines.emplace_back();
            run.reserve(static_cast<size_t>(scan.tableSize));
            for (int t = 0; t < scan.tableSize; ++t) run.push_back(board.ItemAt(scan.table[static_cast<size_t>(t)]));
        }
    }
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
