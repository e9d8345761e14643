#pragma once
// Combine: one group of the combine builder, a run (or an L/T of two runs) of one colour, with
// the special piece it produces.
#include <vector>

#include "engine/core/math.h"
#include "game/rules/piece_types.h"

namespace game {

class Item;

class Combine {
public:
    Item* addingItem = nullptr;
    std::vector<Item*> items;  // in the order added; a merge lists a shared piece twice
    int vCount = 0;
    int hCount = 0;
    engine::Vec2 latestItemPositionH{-1, -1};
    engine::Vec2 latestItemPositionV{-1, -1};
    ItemsTypes nextType = ItemsTypes::NONE;

    Item* AddingItem() const { return addingItem; }
    // Counts the piece horizontally or vertically against the last one and appends it.
    void AddingItem(Item* item);
    bool CompareColumns(const Item& item) const;
    bool CompareRows(const Item& item) const;
    Item* PreviousItem() const { return items.empty() ? nullptr : items.back(); }
};

}  // namespace game
