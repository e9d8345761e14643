// The piece pickers the boosts, the end of a level and the special combinations share, and the
// ingredient lookups of the goal.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/board/board.h"
#include "game/board/item.h"
#include "game/board/square.h"

namespace game {

namespace {

bool IsPlain(const Item& i) {
    return i.currentType == ItemsTypes::NONE && i.nextType == ItemsTypes::NONE && !i.destroying;
}

}  // namespace

ItemsTypes RandomStripes() {
    return engine::Random::Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED : ItemsTypes::HORIZONTAL_STRIPPED;
}

std::vector<Item*> Board::GetRandomItems(int count) {
    std::vector<Item*> candidates;
    for (Item* i : GetItems()) {
        if (i != nullptr && IsPlain(*i)) candidates.push_back(i);
    }
    const size_t n = std::min(static_cast<size_t>(std::max(count, 0)), candidates.size());
    std::vector<Item*> picked;
    // Drawn with repeats and skipped, so the draws stay those of the original picker.
    while (picked.size() < n) {
        Item* i = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
        if (std::find(picked.begin(), picked.end(), i) == picked.end()) picked.push_back(i);
    }
    return picked;
}

std::vector<Item*> Board::GetAllExtaItems() {
    std::vector<Item*> result;
    for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Item")) {
        Item* i = o->GetComponent<Item>();
        // A piece on its way out is no longer the board's; firing it again would count it twice.
        if (i != nullptr && i->currentType != ItemsTypes::NONE && !i->destroying && !o->IsPendingDestroy()) {
            result.push_back(i);
        }
    }
    return result;
}

void Board::SetTypeByColor(int p, ItemsTypes nextType) {
    for (Item* i : GetItems()) {
        if (i == nullptr || i->COLOR != p) continue;
        i->nextType = IsStriped(nextType) ? RandomStripes() : nextType;
        i->ChangeType();
        if (nextType == ItemsTypes::NONE) destroyAnyway.push_back(i->Self<Item>());
    }
}

void Board::CheckIngredient() {
    for (Square* s : GetBottomRow()) {
        Item* i = s != nullptr ? s->GetItem() : nullptr;
        if (i != nullptr && i->currentType == ItemsTypes::INGREDIENT) destroyAnyway.push_back(i->Self<Item>());
    }
}

std::vector<Item*> Board::GetIngredients(int i) {
    std::vector<Item*> result;
    const int color = static_cast<int>(level_.ingrTarget[static_cast<size_t>(i)]) + kIngredientColorBase;
    for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Item")) {
        Item* p = o->GetComponent<Item>();
        if (p != nullptr && p->currentType == ItemsTypes::INGREDIENT && p->COLOR == color) result.push_back(p);
    }
    return result;
}

}  // namespace game
