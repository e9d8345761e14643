/*
 * Copies the board's square and piece pointers into fixed arrays in row order, refusing boards
 * that do not fit or whose links disagree.
 */
#include "game/board/search/board_snapshot.h"

#include <algorithm>

#include "game/board/board.h"
#include "game/board/item.h"
#include "game/board/square.h"

namespace game {

bool BoardSnapshot::Take(const Board& board) {
    cols = board.maxCols();
    rows = board.maxRows();
    if (cols < 0 || rows < 0 || cols > kMaxSide || rows > kMaxSide) return false;
    const size_t cells = static_cast<size_t>(cols * rows);
    const size_t stored = std::min(cells, board.squaresArray.size());
    for (size_t k = 0; k < stored; ++k) {
        Square* s = board.squaresArray[k].get();
        Item* i = s != nullptr ? s->GetItem() : nullptr;
        // Stopping here leaves the arrays half filled, so they must not be read after false.
        if (i != nullptr && i->square != s) return false;
        squares_[k] = s;
        items_[k] = i;
    }
    // The arrays start uninitialised, so cells beyond the stored squares need explicit nulls.
    for (size_t k = stored; k < cells; ++k) {
        squares_[k] = nullptr;
        items_[k] = nullptr;
    }
    return true;
}

}  // namespace game
