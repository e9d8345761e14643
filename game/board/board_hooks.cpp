// What the board does for itself until the goal, boost and sound parts take over their hooks.
#include "game/board/board_hooks.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/core/level_manager.h"

namespace game {

// Passes score, collected pieces and sounds to a boardHooks callback when one is set; otherwise
// the points go straight into Score, the collected piece is ignored and the sound is just
// recorded. The remaining methods consult no hook and scan the board themselves to find, draw or
// retype pieces. Pieces that must go are only queued in destroyAnyway, so the destroying is left
// to whoever empties that list.
std::vector<std::string>& PlayedSounds() {
    static std::vector<std::string> played;
    return played;
}

void ClearPlayedSounds() { PlayedSounds().clear(); }

void LevelManager::BoardPopupScore(int value, engine::Vec3 position, int color) {
    if (boardHooks.PopupScore) boardHooks.PopupScore(value, position, color);
    else Score += value;
}

void LevelManager::BoardCheckCollected(Item& item) {
    if (boardHooks.CheckCollectedTarget) boardHooks.CheckCollectedTarget(item);
}

void LevelManager::BoardPlaySound(const std::string& name, int index) {
    PlayedSounds().push_back(name);
    if (boardHooks.PlaySound) boardHooks.PlaySound(name, index);
}

std::vector<Item*> LevelManager::BoardGetIngredients(int slot) {
    std::vector<Item*> result;
    // An ingredient's kind is stored as a colour offset: a target value of 1 matches COLOR
    // kIngredientColorBase + 1. The slot must be a valid index into ingrTarget.
    int color = kIngredientColorBase + static_cast<int>(ingrTarget[static_cast<size_t>(slot)]);
    for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Item")) {
        Item* i = o->GetComponent<Item>();
        if (i != nullptr && i->currentType == ItemsTypes::INGREDIENT && i->COLOR == color) result.push_back(i);
    }
    return result;
}

void LevelManager::BoardCheckIngredient() {
    for (Square* s : GetBottomRow()) {
        Item* i = s->GetItem();
        if (i != nullptr && i->currentType == ItemsTypes::INGREDIENT) destroyAnyway.push_back(i->Self<Item>());
    }
}

// Draws without replacement, so the picks are distinct. A count above the pool size returns the
// whole pool, and zero or less returns nothing.
std::vector<Item*> LevelManager::BoardGetRandomItems(int count) {
    std::vector<Item*> pool;
    for (Item* i : GetItems()) {
        if (i != nullptr && i->currentType == ItemsTypes::NONE && i->nextType == ItemsTypes::NONE && !i->destroying) {
            pool.push_back(i);
        }
    }
    std::vector<Item*> result;
    while (static_cast<int>(result.size()) < count && !pool.empty()) {
        size_t k = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
        result.push_back(pool[k]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return result;
}

void LevelManager::BoardSetTypeByColor(int p, ItemsTypes nextType) {
    for (Item* i : GetItems()) {
        if (i == nullptr || i->COLOR != p) continue;
        ItemsTypes t = nextType;
        // Redrawn for each piece, so one call can leave a mix of vertical and horizontal stripes.
        if (IsStriped(t)) t = engine::Random::Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED : ItemsTypes::HORIZONTAL_STRIPPED;
        i->nextType = t;
        i->ChangeType();
        if (nextType == ItemsTypes::NONE) destroyAnyway.push_back(i->Self<Item>());
    }
}

}  // namespace game
