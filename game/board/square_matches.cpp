// The run search from one cell.
#include <algorithm>

#include "game/board/board.h"
#include "game/board/item.h"
#include "game/board/square.h"

namespace game {

// Follows one line by recursion, adding pieces to the caller's table. A piece already in the table
// ends the call, which keeps two neighbours from calling each other forever. Searching a run in
// columns 2 to 5 from column 3 gives the order 3, 2, 4, 5, which RunScan::FindLine has to
// reproduce.
MatchTable& Square::FindMoreMatches(int spr_COLOR, MatchTable& countedSquares, FindSeparating separating,
                                    MatchTable* /*countedSquaresGlobal*/) {
    ++ccc;
    Item* i = item.get();
    if (i == nullptr || i->destroying || i->COLOR != spr_COLOR || i->currentType == ItemsTypes::INGREDIENT) {
        return countedSquares;
    }
    if (std::find(countedSquares.begin(), countedSquares.end(), i) != countedSquares.end()) return countedSquares;
    // With onlyFalling set, an older piece ends the line just as another colour would.
    if (board->onlyFalling && !i->justCreatedItem) return countedSquares;
    countedSquares.push_back(i);
    if (separating == FindSeparating::HORIZONTAL) {
        if (Square* l = GetNeighborLeft()) l->FindMoreMatches(spr_COLOR, countedSquares, separating);
        if (Square* r = GetNeighborRight()) r->FindMoreMatches(spr_COLOR, countedSquares, separating);
    } else if (separating == FindSeparating::VERTICAL) {
        if (Square* t = GetNeighborTop()) t->FindMoreMatches(spr_COLOR, countedSquares, separating);
        if (Square* b = GetNeighborBottom()) b->FindMoreMatches(spr_COLOR, countedSquares, separating);
    }
    return countedSquares;
}

std::vector<Item*> Square::FindMatchesAround(FindSeparating separating, int matches, MatchTable* /*global*/) {
    MatchTable table;
    Item* mine = item.get();
    if (mine == nullptr) return {};
    auto& counted = board->countedSquares;
    if (separating != FindSeparating::HORIZONTAL) {
        FindMoreMatches(mine->COLOR, table, FindSeparating::VERTICAL);
        // Pieces are counted before the length test, so those of a run that is too short are also
        // skipped as later starting cells by ScanRunsInSearchOrder.
        for (Item* i : table) counted.insert(i);
        if (static_cast<int>(table.size()) < matches) table.clear();
    }
    if (separating != FindSeparating::VERTICAL) {
        // If a vertical run was kept, this cell's piece is already in the table, so the call
        // returns at once and the vertical run is the result.
        FindMoreMatches(mine->COLOR, table, FindSeparating::HORIZONTAL);
        for (Item* i : table) counted.insert(i);
        if (static_cast<int>(table.size()) < matches) table.clear();
    }
    return table;
}

}  // namespace game
