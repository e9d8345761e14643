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

class Square : public engine::Component {
public:
    Board* board = nullptr;  // the board the cell belongs to, set when it is built
    engine::Ref<Item> item;
    int row = 0;
    int col = 0;
    SquareTypes type = SquareTypes::EMPTY;
    std::vector<engine::Ref<engine::GameObject>> block;  // bottom layer first; the last is hit next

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

    // A new piece object in this cell (none for a hole), linked to it; with falling it starts
    // 3 units up, to drop in. Its colour and kind are given by Item::Create.
    Item* GenItem(bool falling);
    // The rules hit the cell: its top layer, of kind `hit`, comes off (a block layer crumbles,
    // an obstacle flies off) and the cell is of kind `now`.
    void HitTopLayer(SquareTypes hit, SquareTypes now);

    engine::Vec3 WorldPosition() const { return transform().position(); }

protected:
    void Start() override;

private:
    void FlyOffTopLayer(engine::GameObject& layer);
};

}  // namespace game
