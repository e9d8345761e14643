// The combine build, twice: GetCombineInSearchOrder walks the board the way the combine rules
// describe (each piece joins its left, then its top neighbour's group, and the groups of three
// or more are merged), and GetCombine builds the same combines, with the same random draws in
// the same order, from the runs of a flat copy of the board. A change to what makes a combine,
// how shapes merge or which special a combine leaves is made to both;
// tests/game/board_search_equivalence_test.cpp holds them together on thousands of seeded
// boards.
#include "game/board/search/combine_manager.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/board/board.h"
#include "game/board/item.h"
#include "game/board/search/board_snapshot.h"
#include "game/board/square.h"

namespace game {

namespace {
template <typename T>
bool Contains(const std::vector<T>& v, const T& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}
}  // namespace

Combine* CombineManager::NewCombine() {
    if (used_ == storage_.size()) storage_.push_back(std::make_unique<Combine>());
    Combine* c = storage_[used_++].get();
    // Keep the piece list's memory from the last build.
    std::vector<Item*> items = std::move(c->items);
    items.clear();
    *c = Combine{};
    c->items = std::move(items);
    return c;
}

void CombineManager::StartBuild() {
    const Board& grid = *board_;
    maxCols = grid.maxCols();
    maxRows = grid.maxRows();
    combines.clear();
    tempCombines.clear();
    dic.clear();
    used_ = 0;
    vChecking = false;
}

bool CombineManager::IsSquareNotNull(const Square* square) { return square != nullptr && square->GetItem() != nullptr; }

bool CombineManager::CheckColor(const Item* item, const Item* nextItem) {
    return item != nullptr && nextItem != nullptr && item->COLOR == nextItem->COLOR;
}

std::vector<std::vector<Item*>> CombineManager::GetCombine() {
    BoardSnapshot board;
    if (!board.Take(*board_)) return GetCombineInSearchOrder();
    StartBuild();
    // The literal walk ends with a group per row segment and per column segment of one colour;
    // only those of three or more matter, and each is built by adding its pieces in the walk's
    // order, so its counts come out as the walk's.
    size_t rowRuns = 0;
    FindRuns(board, rowRuns);
    vChecking = true;
    // A row run merges with the column run through its leftmost piece that is not merged yet;
    // column runs never start a merge (their pieces' groups are themselves or a merge result).
    std::vector<bool> merged(tempCombines.size(), false);
    if (tempCombines.size() >= 2) {
        for (size_t r = 0; r < rowRuns; ++r) {
            Combine* c = tempCombines[r];
            for (Item* piece : c->items) {
                int run = columnRunOfCell_[static_cast<size_t>(board.Index(piece->square->col, piece->square->row))];
                if (run < 0 || merged[static_cast<size_t>(run)]) continue;
                merged[static_cast<size_t>(run)] = merged[r] = true;
                combines.push_back(MergeCombines(c, tempCombines[static_cast<size_t>(run)]));
                break;
            }
        }
    }
    for (size_t t = 0; t < tempCombines.size(); ++t) {
        if (merged[t]) continue;
        Combine* c = tempCombines[t];
        combines.push_back(c);
        c->nextType = SetNextItemType(*c);
    }
    return PickCarriers();
}

void CombineManager::FindRuns(const BoardSnapshot& board, size_t& rowRuns) {
    const int cols = board.cols, rows = board.rows;
    columnRunOfCell_.assign(static_cast<size_t>(cols * rows), -1);
    // The piece continues the segment of the one before it: same colour, nothing between.
    auto continues = [&](int k, int before) {
        const Item* previous = board.ItemAt(before);
        return previous != nullptr && previous->COLOR == board.ItemAt(k)->COLOR;
    };
    auto addRun = [&](int first, int length, int step) {
        Combine* c = NewCombine();
        for (int n = 0; n < length; ++n) c->AddingItem(board.ItemAt(first + n * step));
        tempCombines.push_back(c);
    };
    for (int row = 0; row < rows; ++row) {
        int length = 0;
        for (int col = 0; col < cols; ++col) {
            const int k = board.Index(col, row);
            if (board.ItemAt(k) == nullptr) {
                length = 0;
                continue;
            }
            length = col > 0 && continues(k, k - 1) ? length + 1 : 1;
            const bool ends = col + 1 == cols || board.ItemAt(k + 1) == nullptr || !continues(k + 1, k);
            if (ends && length >= 3) addRun(k - length + 1, length, 1);
        }
    }
    rowRuns = tempCombines.size();
    for (int col = 0; col < cols; ++col) {
        int length = 0;
        for (int row = 0; row < rows; ++row) {
            const int k = board.Index(col, row);
            if (board.ItemAt(k) == nullptr) {
                length = 0;
                continue;
            }
            length = row > 0 && continues(k, k - cols) ? length + 1 : 1;
            const bool ends = row + 1 == rows || board.ItemAt(k + cols) == nullptr || !continues(k + cols, k);
            if (!ends || length < 3) continue;
            const int run = static_cast<int>(tempCombines.size());
            for (int n = 0; n < length; ++n) columnRunOfCell_[static_cast<size_t>(k - n * cols)] = run;
            addRun(k - (length - 1) * cols, length, cols);
        }
    }
}

std::vector<std::vector<Item*>> CombineManager::GetCombineInSearchOrder() {
    const Board& grid = *board_;
    StartBuild();
    for (int row = 0; row < maxRows; ++row) {
        for (int col = 0; col < maxCols; ++col) {
            Square* s = grid.GetSquare(col, row, false);
            if (IsSquareNotNull(s)) AddItemToCombine(FindCombine(s->GetItem()), s->GetItem());
        }
    }
    vChecking = true;
    for (int col = 0; col < maxCols; ++col) {
        for (int row = 0; row < maxRows; ++row) {
            Square* s = grid.GetSquare(col, row, false);
            if (IsSquareNotNull(s)) AddItemToCombine(FindCombine(s->GetItem()), s->GetItem());
        }
    }
    CheckCombines();
    return PickCarriers();
}

std::vector<std::vector<Item*>> CombineManager::PickCarriers() {
    const Board& grid = *board_;
    std::vector<std::vector<Item*>> result;
    result.reserve(combines.size());
    Item* dragged = grid.lastDraggedItem.get();
    Item* switched = grid.lastSwitchedItem.get();
    for (Combine* c : combines) {
        if (c->nextType != ItemsTypes::NONE && !c->items.empty()) {
            Item* drawn = c->items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(c->items.size())))];
            Item* carrier = drawn;
            if (dragged != nullptr) {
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
    if ((combine->hCount >= 3 || combine->vCount >= 3) && !Contains(tempCombines, combine))
        tempCombines.push_back(combine);
}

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
    for (Combine* c : tempCombines) {
        if (Contains(combines, c) || !IsCombineMatchThree(*c) || Contains(merged, c)) continue;
        combines.push_back(c);
        c->nextType = SetNextItemType(*c);
    }
}

Combine* CombineManager::MergeCombines(Combine* comb1, Combine* comb2) {
    Combine* m = NewCombine();
    m->hCount = comb1->hCount + comb2->hCount - 1;
    m->vCount = comb1->vCount + comb2->vCount - 1;
    m->items = comb1->items;
    m->items.insert(m->items.end(), comb2->items.begin(), comb2->items.end());
    m->nextType = SetNextItemType(*m);
    return m;
}

ItemsTypes CombineManager::SetNextItemType(const Combine& c) const {
    if (c.hCount > 4 || c.vCount > 4) return ItemsTypes::BOMB;
    if (c.hCount >= 3 && c.vCount >= 3) return ItemsTypes::PACKAGE;
    if ((c.hCount == 4 && c.vCount < 3) || (c.hCount < 3 && c.vCount == 4)) {
        Item* dragged = board_->lastDraggedItem.get();
        if (dragged != nullptr) {
            return std::abs(dragged->moveDirection.x) > std::abs(dragged->moveDirection.y)
                       ? ItemsTypes::HORIZONTAL_STRIPPED
                       : ItemsTypes::VERTICAL_STRIPPED;
        }
        return engine::Random::Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED : ItemsTypes::HORIZONTAL_STRIPPED;
    }
    return ItemsTypes::NONE;
}

}  // namespace game
