/*
 * Scans the board for same-coloured runs and returns them as lists of pieces, marking one carrier
 * in a list that earns a special. GetCombine drives a build: a row pass and then a column pass put
 * the pieces into runs, CheckCombines joins crossing runs, and a last loop picks the carriers. The
 * steps share dic, which holds a piece's latest run, so their order matters. Combine pointers
 * belong to storage_ and die at the next GetCombine.
 */
#include "game/board/combine_manager.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/core/level_manager.h"

namespace game {

namespace {
template <typename T>
bool Contains(const std::vector<T>& v, const T& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}
}  // namespace

// The unique_ptr keeps a Combine at one address while storage_ grows, so the raw pointers in dic
// and the lists stay valid until storage_ is cleared.
Combine* CombineManager::NewCombine() {
    storage_.push_back(std::make_unique<Combine>());
    return storage_.back().get();
}

bool CombineManager::IsSquareNotNull(const Square* square) { return square != nullptr && square->GetItem() != nullptr; }

bool CombineManager::CheckColor(const Item* item, const Item* nextItem) {
    return item != nullptr && nextItem != nullptr && item->COLOR == nextItem->COLOR;
}

std::vector<std::vector<Item*>> CombineManager::GetCombine() {
    LevelManager& lm = *LevelManager::THIS;
    maxCols = lm.maxCols;
    maxRows = lm.maxRows;
    combines.clear();
    tempCombines.clear();
    dic.clear();
    storage_.clear();
    vChecking = false;
    for (int row = 0; row < maxRows; ++row) {
        for (int col = 0; col < maxCols; ++col) {
            Square* s = lm.GetSquare(col, row, false);
            if (IsSquareNotNull(s)) AddItemToCombine(FindCombine(s->GetItem()), s->GetItem());
        }
    }
    // From here FindCombine joins upwards. The pieces are entered a second time and their dic
    // entries move from row run to column run, while tempCombines keeps the long row runs.
    vChecking = true;
    for (int col = 0; col < maxCols; ++col) {
        for (int row = 0; row < maxRows; ++row) {
            Square* s = lm.GetSquare(col, row, false);
            if (IsSquareNotNull(s)) AddItemToCombine(FindCombine(s->GetItem()), s->GetItem());
        }
    }
    CheckCombines();
    std::vector<std::vector<Item*>> result;
    Item* dragged = lm.lastDraggedItem.get();
    Item* switched = lm.lastSwitchedItem.get();
    for (Combine* c : combines) {
        if (c->nextType != ItemsTypes::NONE && !c->items.empty()) {
            // The draw is made even if a swapped piece then replaces it, so this loop uses one
            // random number per special.
            Item* drawn = c->items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(c->items.size())))];
            Item* carrier = drawn;
            if (dragged != nullptr) {
                // Of the two swapped pieces the one that can match this colour is preferred, but
                // it must also be in the combine, since another run may have the same colour.
                Item* preferred = dragged->COLOR == drawn->COLOR ? dragged : switched;
                if (preferred != nullptr && Contains(c->items, preferred)) carrier = preferred;
            }
            carrier->nextType = c->nextType;
        }
        result.push_back(c->items);
    }
    return result;
}

Combine* CombineManager::FindCombine(Item* item) {
    // Rows are walked left to right and columns top to bottom, so the neighbour already has its
    // entry from the current pass. Three alike in a row give one new combine and two look-ups.
    if (!vChecking) {
        Item* left = item->GetLeftItem();
        if (left != nullptr && CheckColor(item, left)) return FindCombineInDic(left);
    } else {
        Item* top = item->GetTopItem();
        if (top != nullptr && CheckColor(item, top)) return FindCombineInDic(top);
    }
    return NewCombine();
}

Combine* CombineManager::FindCombineInDic(Item* item) {
    auto it = dic.find(item);
    return it != dic.end() ? it->second : NewCombine();
}

void CombineManager::AddItemToCombine(Combine* combine, Item* item) {
    combine->AddingItem(item);
    dic[item] = combine;
    if ((combine->hCount >= 3 || combine->vCount >= 3) && !Contains(tempCombines, combine)) tempCombines.push_back(combine);
}

// The combine passed in is overwritten, and vChecking decides which neighbour is asked.
void CombineManager::CheckMatches(Item* item, int /*color*/, Combine*& combine) {
    combine = FindCombine(item);
    AddItemToCombine(combine, item);
}

void CombineManager::CheckCombines() {
    std::vector<Combine*> merged;
    // A merge's result is never merged again: a row run joins one column run only, and a
    // second column crossing it stays a combine of its own.
    std::vector<Combine*> results;
    if (tempCombines.size() >= 2) {
        for (Combine* c : tempCombines) {
            // Walk a copy: a merge rewrites dic but not c->items.
            std::vector<Item*> members = c->items;
            for (Item* piece : members) {
                // After both passes dic leads from a piece of a row run to the column run through
                // it, which is how a crossing is found. An unmerged column run finds itself here
                // and is skipped.
                Combine* d = FindCombineInDic(piece);
                if (d == c || Contains(merged, d) || Contains(merged, c) || Contains(results, d)) continue;
                if (!(d->hCount > 2 || d->vCount > 2)) continue;
                merged.push_back(d);
                merged.push_back(c);
                Combine* m = MergeCombines(c, d);
                combines.push_back(m);
                results.push_back(m);
                for (Item* i : c->items) dic[i] = m;
                for (Item* i : d->items) dic[i] = m;
            }
        }
    }
    // Runs that took part in a merge are left out, because the merged combine already stands for
    // their pieces.
    for (Combine* c : tempCombines) {
        if (Contains(combines, c) || !IsCombineMatchThree(*c) || Contains(merged, c)) continue;
        combines.push_back(c);
        c->nextType = SetNextItemType(*c);
    }
}

Combine* CombineManager::MergeCombines(Combine* comb1, Combine* comb2) {
    Combine* m = NewCombine();
    // The shared piece counts in both runs, hence the minus one: counts of 3 and 1 joined with 1
    // and 3 give 3 and 3, a PACKAGE.
    m->hCount = comb1->hCount + comb2->hCount - 1;
    m->vCount = comb1->vCount + comb2->vCount - 1;
    m->items = comb1->items;
    m->items.insert(m->items.end(), comb2->items.begin(), comb2->items.end());
    m->nextType = SetNextItemType(*m);
    return m;
}

ItemsTypes CombineManager::SetNextItemType(const Combine& c) const {
    // The order of the tests decides: 5 by 3 is a BOMB although it also passes the PACKAGE test,
    // and 4 by 3 is a PACKAGE rather than striped.
    if (c.hCount > 4 || c.vCount > 4) return ItemsTypes::BOMB;
    if (c.hCount >= 3 && c.vCount >= 3) return ItemsTypes::PACKAGE;
    if ((c.hCount == 4 && c.vCount < 3) || (c.hCount < 3 && c.vCount == 4)) {
        Item* dragged = LevelManager::THIS->lastDraggedItem.get();
        if (dragged != nullptr) {
            return std::abs(dragged->moveDirection.x) > std::abs(dragged->moveDirection.y) ? ItemsTypes::HORIZONTAL_STRIPPED
                                                                                         : ItemsTypes::VERTICAL_STRIPPED;
        }
        return engine::Random::Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED : ItemsTypes::HORIZONTAL_STRIPPED;
    }
    return ItemsTypes::NONE;
}

}  // namespace game
