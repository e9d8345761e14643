#pragma once
// Square: one cell of the board. It knows its place and kind, owns the stack of layers laid on
// it (block layers, then at most one obstacle on top) and holds at most one piece. A cell's
// `item` and that piece's `square` are always changed together.
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/rules/level_types.h"
#include "game/rules/piece_types.h"

namespace game {

class Item;
class Board;

// The items of one run search, in the order they were found.
using MatchTable = std::vector<Item*>;

class Square : public engine::Component {
public:
    Board* board = nullptr;  // the board the cell belongs to, set when it is built
    engine::Ref<Item> item;
    int row = 0;
    int col = 0;
    SquareTypes type = SquareTypes::EMPTY;
    std::vector<engine::Ref<engine::GameObject>> block;  // bottom layer first; the last is hit next
    int ccc = 0;  // FindMoreMatches calls here; nothing reads it, and the flat board scan does not count

    Item* GetItem() const { return item.get(); }

    // Unsafe neighbours are none past the board; safe ones clamp, so at an edge the square
    // itself comes back. Holes are returned like any other cell.
    Square* GetNeighborLeft(bool safe = false) const;
    Square* GetNeighborRight(bool safe = false) const;
    Square* GetNeighborTop(bool safe = false) const;
    Square* GetNeighborBottom(bool safe = false) const;
    // The unsafe neighbours that exist, in the order bottom, top, left, right.
    std::vector<Square*> GetAllNeghbors() const;

    bool IsNone() const { return type == SquareTypes::NONE; }
    bool CanGoInto() const;
    bool CanGoOut() const { return type != SquareTypes::WIREBLOCK; }
    bool IsHaveDestroybleObstacle() const { return type == SquareTypes::SOLIDBLOCK || type == SquareTypes::THRIVING; }
    // This cell or one above it in its column is solid, undestroyable or thriving.
    bool IsHaveSolidAbove() const;

    // A new piece in this cell (none for a hole); with falling it starts 3 units up and drops in.
    Item* GenItem(bool falling = true);
    // With create false the piece is linked but not yet given its colour and kind; the caller
    // sets what it needs and then calls Item::Create (the first activation).
    Item* GenItem(bool falling, bool create);
    // One step of gravity: relinks this cell's piece into the next real cell below when free.
    void FallOut();
    // One hit on the cell: neighbouring solids first, then the top layer goes.
    void DestroyBlock();

    // The run of `color` through this cell along `separating`, appended to `counted`.
    MatchTable& FindMoreMatches(int spr_COLOR, MatchTable& countedSquares, FindSeparating separating,
                                MatchTable* countedSquaresGlobal = nullptr);
    // The vertical run through the cell if it reaches `matches`, else the horizontal one, else
    // empty (with NONE); every piece looked at is entered in the level manager's countedSquares.
    std::vector<Item*> FindMatchesAround(FindSeparating separating, int matches, MatchTable* countedSquaresGlobal);

    engine::Vec3 WorldPosition() const { return transform().position(); }

protected:
    void Start() override;

private:
    void FlyOffTopLayer(engine::GameObject& layer);
};

}  // namespace game
