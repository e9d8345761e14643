/*
 * Counts a group's pieces across and down as they are appended, comparing each with the one before
 * it, so pieces must arrive left to right or top to bottom.
 */
#include "game/board/search/combine.h"

#include "game/board/item.h"
#include "game/board/square.h"

namespace game {

namespace {
engine::Vec2 GridOf(const Item& item) {
    return {static_cast<float>(item.square->col), static_cast<float>(item.square->row)};
}
}  // namespace

bool Combine::CompareColumns(const Item& item) const {
    const Item* last = PreviousItem();
    return last != nullptr && item.square->col > last->square->col;
}

bool Combine::CompareRows(const Item& item) const {
    const Item* last = PreviousItem();
    return last != nullptr && item.square->row > last->square->row;
}

void Combine::AddingItem(Item* item) {
    addingItem = item;
    engine::Vec2 p = GridOf(*item);
    if (items.empty() || CompareColumns(*item)) {
        if (latestItemPositionH.y > -1 && latestItemPositionH.y != p.y) hCount = 1;
        else ++hCount;
        latestItemPositionH = p;
    } else if (CompareRows(*item)) {
        if (latestItemPositionV.x > -1 && latestItemPositionV.x != p.x) vCount = 1;
        else ++vCount;
        latestItemPositionV = p;
    }
    // The first piece of a column is counted only in hCount; this counts it downwards too, so rows
    // 0, 1, 2 give vCount 1, 2, 3.
    if (hCount >= 1 && vCount == 0) vCount = 1;
    // Appended last, because the comparisons above take the back of the list as the previous
    // piece.
    items.push_back(item);
}

}  // namespace game
