// The run scan, twice: ScanRunsInSearchOrder runs the one-cell run search
// (Square::FindMatchesAround) on every cell in the order the match rules give, and
// ScanRunsOnSnapshot finds the same runs, in the same order, from a flat copy of the board. A
// change to what makes a run, or to the order runs are found in, is made to both;
// tests/game/board_search_equivalence_test.cpp holds them together on thousands of seeded
// boards.
#include "game/board/search/run_scan.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "game/board/board.h"
#include "game/board/item.h"
#include "game/board/search/board_snapshot.h"
#include "game/board/square.h"

namespace game {

namespace {

// The scan's cells carry a border of one empty cell on every side (no square, no piece), so a
// line search stops at the board's edge the way it stops at a hole.
constexpr int kMaxWidth = BoardSnapshot::kMaxSide + 2;
constexpr int kMaxCells = kMaxWidth * kMaxWidth;
constexpr int kMaxTable = 2 * BoardSnapshot::kMaxSide;

// One scan's working state per cell: the piece, whether FindMoreMatches takes it, whether it
// makes one colour with the piece below and the piece to the right, and whether the scan has
// counted it.
struct RunScan {
    Board& grid;
    const int width;  // of a bordered row
    std::array<Item*, kMaxCells> pieces;
    std::array<uint8_t, kMaxCells> joinable;
    std::array<uint8_t, kMaxCells> joinsBelow;
    std::array<uint8_t, kMaxCells> joinsRight;
    std::array<uint8_t, kMaxCells> counted;
    std::array<int, kMaxTable> table;  // the current run, in the order found
    int tableSize = 0;
    std::array<const Item*, kMaxCells> countedPieces;  // for grid.countedSquares, once each
    int countedCount = 0;

    RunScan(const BoardSnapshot& board, Board& owner) : grid(owner), width(board.cols + 2) {
        const size_t cells = static_cast<size_t>(width * (board.rows + 2));
        std::array<int, kMaxCells> colour;
        pieces.fill(nullptr);
        std::fill_n(joinable.begin(), cells, uint8_t{0});
        std::fill_n(counted.begin(), cells, uint8_t{0});
        for (int row = 0; row < board.rows; ++row) {
            for (int col = 0; col < board.cols; ++col) {
                const int k = board.Index(col, row);
                const size_t at = static_cast<size_t>(At(col, row));
                Item* i = board.ItemAt(k);
                pieces[at] = i;
                joinable[at] = i != nullptr && !i->destroying && i->currentType != ItemsTypes::INGREDIENT &&
                               (!grid.onlyFalling || i->justCreatedItem);
                colour[at] = i != nullptr ? i->COLOR : 0;
            }
        }
        auto joins = [&](size_t a, size_t b) { return joinable[a] && joinable[b] && colour[a] == colour[b]; };
        for (size_t at = 0; at + static_cast<size_t>(width) < cells; ++at) {
            joinsBelow[at] = joins(at, at + static_cast<size_t>(width));
            joinsRight[at] = joins(at, at + 1);
        }
        for (size_t at = cells - static_cast<size_t>(width); at < cells; ++at) joinsBelow[at] = joinsRight[at] = 0;
    }

    int At(int col, int row) const { return (row + 1) * width + col + 1; }

    void Enter(int x) {
        table[static_cast<size_t>(tableSize++)] = x;
        // Entered once per scan: a counted piece is never searched from again, and one line
        // search takes each cell at most once.
        if (!counted[static_cast<size_t>(x)]) {
            counted[static_cast<size_t>(x)] = 1;
            countedPieces[static_cast<size_t>(countedCount++)] = pieces[static_cast<size_t>(x)];
        }
    }

    // FindMoreMatches from cell k with an empty table: along the line towards lower indices,
    // then towards higher. `joinsNext[x]` says that x + stride makes one colour with x.
    void FindLine(int k, const std::array<uint8_t, kMaxCells>& joinsNext, int stride) {
        if (!joinable[static_cast<size_t>(k)]) return;
        Enter(k);
        for (int x = k; joinsNext[static_cast<size_t>(x - stride)]; x -= stride) Enter(x - stride);
        for (int x = k; joinsNext[static_cast<size_t>(x)]; x += stride) Enter(x + stride);
    }
};

}  // namespace

bool ScanRunsOnSnapshot(Board& grid, FindSeparating separating, int matches) {
    BoardSnapshot board;
    if (matches < 1 || !board.Take(grid)) return false;
    RunScan scan(board, grid);
    // The run lists of the last scan are refilled in place, keeping their memory.
    size_t runs = 0;
    for (int col = 0; col < board.cols; ++col) {
        for (int row = 0; row < board.rows; ++row) {
            const int k = scan.At(col, row);
            if (scan.pieces[static_cast<size_t>(k)] == nullptr || scan.counted[static_cast<size_t>(k)]) continue;
            scan.tableSize = 0;
            if (separating != FindSeparating::HORIZONTAL) {
                scan.FindLine(k, scan.joinsBelow, scan.width);
                if (scan.tableSize < matches) scan.tableSize = 0;
            }
            if (separating != FindSeparating::VERTICAL) {
                // A kept vertical run holds this cell, so the horizontal search stops on it.
                if (scan.tableSize == 0) scan.FindLine(k, scan.joinsRight, 1);
                if (scan.tableSize < matches) scan.tableSize = 0;
            }
            if (scan.tableSize == 0) continue;
            if (runs == grid.newCombines.size()) grid.newCombines.emplace_back();
            std::vector<Item*>& run = grid.newCombines[runs++];
            run.clear();
            for (int t = 0; t < scan.tableSize; ++t)
                run.push_back(scan.pieces[static_cast<size_t>(scan.table[static_cast<size_t>(t)])]);
        }
    }
    grid.newCombines.resize(runs);
    grid.countedSquares.assign(scan.countedPieces.begin(), scan.countedPieces.begin() + scan.countedCount);
    return true;
}

void ScanRunsInSearchOrder(Board& grid, FindSeparating separating, int matches) {
    grid.newCombines.clear();
    grid.countedSquares.clear();
    for (int col = 0; col < grid.maxCols(); ++col) {
        for (int row = 0; row < grid.maxRows(); ++row) {
            Square* s = grid.GetSquare(col, row, false);
            if (s == nullptr) continue;
            Item* i = s->GetItem();
            if (i != nullptr && grid.countedSquares.count(i) > 0) continue;
            std::vector<Item*> found = s->FindMatchesAround(separating, matches, nullptr);
            if (static_cast<int>(found.size()) >= matches) grid.newCombines.push_back(std::move(found));
        }
    }
}

}  // namespace game
