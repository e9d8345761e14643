// The hint search, twice: AI::FindMoveInSearchOrder tries every colour, cell and pattern in
// the order the hint rules give, and AI::FindMove finds the same first move from bit masks of
// the board. A change to what makes a move, or to the order moves are tried in, is made to
// both; tests/game/board_search_equivalence_test.cpp holds them together on thousands of
// seeded boards.
#include "game/board/ai.h"

#include <bit>
#include <cassert>
#include <cstdint>

#include "game/board/board.h"
#include "game/board/item.h"
#include "game/board/search/board_bits.h"
#include "game/board/search/board_snapshot.h"
#include "game/board/square.h"

namespace game {

namespace {
const engine::Vec3 kUp{0, 1, 0}, kDown{0, -1, 0}, kLeft{-1, 0, 0}, kRight{1, 0, 0};
}

Square* AI::GetSquare(int row, int col) const { return board->GetSquare(col, row, false); }

void AI::CheckSquare(Square* square, int COLOR, bool moveThis) {
    if (square == nullptr) return;
    Item* i = square->GetItem();
    if (i == nullptr || i->COLOR != COLOR) return;
    if (moveThis && square->type == SquareTypes::WIREBLOCK) return;
    nextMoveItems.push_back(i);
}

bool AI::TryLine(int col, int row, int c, int mc, int mr, int p1c, int p1r, int p2c, int p2r, engine::Vec3 dir) {
    const Board& grid = *board;
    auto on = [&](int x, int y) { return x >= 0 && y >= 0 && x < grid.maxCols() && y < grid.maxRows(); };
    if (!on(mc, mr) || !on(p1c, p1r) || !on(p2c, p2r)) return false;
    nextMoveItems.clear();
    CheckSquare(GetSquare(mr, mc), c, true);
    CheckSquare(GetSquare(p1r, p1c), c, false);
    CheckSquare(GetSquare(p2r, p2c), c, false);
    if (nextMoveItems.size() != 3 || !GetSquare(row, col)->CanGoInto()) return false;
    tipItem = nextMoveItems[0];
    vDirection = dir;
    return true;
}

bool AI::TryNeighbours(int col, int row, int c) {
    const Board& grid = *board;
    nextMoveItems.clear();
    int vertical = 0, horizontal = 0;
    struct N {
        int dc, dr;
        engine::Vec3 dir;
        bool isVertical;
    };
    const N around[] = {{0, 1, kUp, true}, {0, -1, kDown, true}, {-1, 0, kRight, false}, {1, 0, kLeft, false}};
    for (const N& n : around) {
        int x = col + n.dc, y = row + n.dr;
        if (x < 0 || y < 0 || x >= grid.maxCols() || y >= grid.maxRows()) continue;
        Square* s = GetSquare(y, x);
        Item* i = s ? s->GetItem() : nullptr;
        if (i == nullptr || i->COLOR != c) continue;
        nextMoveItems.push_back(i);
        vDirection = n.dir;
        (n.isVertical ? vertical : horizontal)++;
    }
    if (nextMoveItems.size() != 3 || !GetSquare(row, col)->CanGoInto()) return false;
    Item* mover = nullptr;
    if (vertical == 2 && horizontal == 1) {
        mover = nextMoveItems[2];
        vDirection = mover->square->col > col ? kLeft : kRight;
    } else if (vertical == 1 && horizontal == 2) {
        mover = nextMoveItems[0];
        vDirection = mover->square->row > row ? kUp : kDown;
    } else {
        return false;
    }
    if (mover->square->type == SquareTypes::WIREBLOCK) return false;
    tipItem = mover;
    return true;
}

namespace {

// The lines of the search's first twelve patterns, in its order: the mover's cell and the two
// cells of the colour tried, relative to the target cell, and the mover's direction.
struct Line {
    int mc, mr, p1c, p1r, p2c, p2r;
    engine::Vec3 dir;
};
const Line kLines[12] = {
    {0, 1, -1, 0, -2, 0, kUp},     {0, -1, -1, 0, -2, 0, kDown}, {0, 1, 1, 0, 2, 0, kUp},
    {0, -1, 1, 0, 2, 0, kDown},    {1, 0, 0, -1, 0, -2, kLeft},  {1, 0, 0, 1, 0, 2, kLeft},
    {-1, 0, 0, -1, 0, -2, kRight}, {-1, 0, 0, 1, 0, 2, kRight},  {-1, 0, 1, 0, 2, 0, kRight},
    {1, 0, -1, 0, -2, 0, kLeft},   {0, -1, 0, 1, 0, 2, kDown},   {0, 1, 0, -1, 0, -2, kUp},
};
constexpr int kNeighbourPattern = 12;
constexpr int kMaxColours = 16;

// The board as one mask, column after column: the cell (col, row) is bit col * stride + row,
// and each column ends in two empty rows (stride = rows + 2), so a pattern reaching past the
// top or bottom row, or past the first or last column, reads empty cells. The lowest set bit
// is then the search's first cell in its order: lowest column, then lowest row. The mask is a BoardBits (board_bits.h).
//
// For one colour, the target cells where each pattern fires: a mask's bit for (col, row) says
// the pattern's cells around (col, row) hold the colour, its mover uncaged.
struct ColourPatterns {
    BoardBits at[kNeighbourPattern + 1];

    ColourPatterns(BoardBits pieces, BoardBits movers, int stride) {
        const BoardBits above = pieces << 1, above2 = pieces << 2, below = pieces >> 1, below2 = pieces >> 2;
        const BoardBits left = pieces << stride, left2 = pieces << (2 * stride);
        const BoardBits right = pieces >> stride, right2 = pieces >> (2 * stride);
        const BoardBits moverAbove = movers << 1, moverBelow = movers >> 1;
        const BoardBits moverLeft = movers << stride, moverRight = movers >> stride;
        const BoardBits pairLeft = left & left2, pairRight = right & right2, pairAbove = above & above2,
                        pairBelow = below & below2;
        at[0] = moverBelow & pairLeft;
        at[1] = moverAbove & pairLeft;
        at[2] = moverBelow & pairRight;
        at[3] = moverAbove & pairRight;
        at[4] = moverRight & pairAbove;
        at[5] = moverRight & pairBelow;
        at[6] = moverLeft & pairAbove;
        at[7] = moverLeft & pairBelow;
        at[8] = moverLeft & pairRight;
        at[9] = moverRight & pairLeft;
        at[10] = moverAbove & pairBelow;
        at[11] = moverBelow & pairAbove;
        // Three of the four neighbours; the lone one across the other two is the mover.
        at[kNeighbourPattern] = (below & above & moverLeft & ~right) | (below & above & moverRight & ~left) |
                                (moverBelow & left & right & ~above) | (moverAbove & left & right & ~below);
    }
    BoardBits Any() const {
        BoardBits any = 0;
        for (BoardBits m : at) any |= m;
        return any;
    }
};

}  // namespace

bool AI::FindMove() {
    const Board& grid = *board;
    BoardSnapshot snapshot;
    const int stride = grid.maxRows() + 2;
    if (grid.maxCols() * stride > kBoardBits || !snapshot.Take(grid)) return FindMoveInSearchOrder();
    // The colours to try: the colour sprites of any piece on the board.
    int n = 0;
    for (const auto& ref : grid.squaresArray) {
        if (Square* s = ref.get(); s != nullptr && s->item) {
            n = static_cast<int>(s->item->items.size());
            break;
        }
    }
    if (n > kMaxColours) return FindMoveInSearchOrder();
    nextMoveItems = {};
    // One pass over the cells into a mask per colour. The search's order (lowest colour, then
    // column, row and pattern) is then the lowest colour with a firing cell, its lowest cell,
    // and the first pattern firing there; that one try is replayed on the cells themselves
    // for its exact side effects.
    BoardBits pieces[kMaxColours] = {};
    BoardBits caged = 0, tried = 0, targets = 0;
    for (int col = 0; col < snapshot.cols; ++col) {
        for (int row = 0; row < snapshot.rows; ++row) {
            const int k = snapshot.Index(col, row);
            Square* s = snapshot.SquareAt(k);
            if (s == nullptr) continue;
            const BoardBits bit = BoardBits{1} << (col * stride + row);
            const bool cage = s->type == SquareTypes::WIREBLOCK;
            if (cage) caged |= bit;
            const Item* i = snapshot.ItemAt(k);
            if (i == nullptr) continue;
            if (i->COLOR >= 0 && i->COLOR < n) pieces[i->COLOR] |= bit;
            if (cage) continue;
            tried |= bit;
            if (s->CanGoInto()) targets |= bit;
        }
    }
    for (int c = 0; c < n; ++c) {
        const ColourPatterns patterns(pieces[c], pieces[c] & ~caged, stride);
        const BoardBits firing = targets & patterns.Any();
        if (firing == 0) continue;
        const int first = LowestBit(firing);
        const int col = first / stride, row = first % stride;
        int p = 0;
        while (((patterns.at[p] >> first) & 1) == 0) ++p;
        vDirection = {};
        bool found = false;
        if (p == kNeighbourPattern) {
            found = TryNeighbours(col, row, c);
        } else {
            const Line& l = kLines[p];
            found = TryLine(col, row, c, col + l.mc, row + l.mr, col + l.p1c, row + l.p1r, col + l.p2c, row + l.p2r,
                            l.dir);
        }
        assert(found && "the masks and the cells disagree");
        return found || FindMoveInSearchOrder();
    }
    // Nothing found: leave the move list and direction as the last target cell's tries did.
    if (n > 0 && tried != 0) {
        const int last = HighestBit(tried);
        vDirection = {};
        TryNeighbours(last / stride, last % stride, n - 1);
    }
    return false;
}

bool AI::FindMoveInSearchOrder() {
    const Board& grid = *board;
    int n = 0;
    for (const auto& ref : grid.squaresArray) {
        if (Square* s = ref.get(); s != nullptr && s->item) {
            n = static_cast<int>(s->item->items.size());
            break;
        }
    }
    nextMoveItems = {};
    for (int c = 0; c < n; ++c) {
        for (int col = 0; col < grid.maxCols(); ++col) {
            for (int row = 0; row < grid.maxRows(); ++row) {
                Square* t = GetSquare(row, col);
                if (t == nullptr || t->type == SquareTypes::WIREBLOCK || !t->item) continue;
                vDirection = {};
                if (TryLine(col, row, c, col, row + 1, col - 1, row, col - 2, row, kUp) ||
                    TryLine(col, row, c, col, row - 1, col - 1, row, col - 2, row, kDown) ||
                    TryLine(col, row, c, col, row + 1, col + 1, row, col + 2, row, kUp) ||
                    TryLine(col, row, c, col, row - 1, col + 1, row, col + 2, row, kDown) ||
                    TryLine(col, row, c, col + 1, row, col, row - 1, col, row - 2, kLeft) ||
                    TryLine(col, row, c, col + 1, row, col, row + 1, col, row + 2, kLeft) ||
                    TryLine(col, row, c, col - 1, row, col, row - 1, col, row - 2, kRight) ||
                    TryLine(col, row, c, col - 1, row, col, row + 1, col, row + 2, kRight) ||
                    TryLine(col, row, c, col - 1, row, col + 1, row, col + 2, row, kRight) ||
                    TryLine(col, row, c, col + 1, row, col - 1, row, col - 2, row, kLeft) ||
                    TryLine(col, row, c, col, row - 1, col, row + 1, col, row + 2, kDown) ||
                    TryLine(col, row, c, col, row + 1, col, row - 1, col, row - 2, kUp) || TryNeighbours(col, row, c)) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace game
