// The armed in-level boost, the pre-level boosts applied to a filled board and the piece
// pickers they and the end of a level share.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/board/item.h"
#include "game/core/boost_icon.h"
#include "game/core/level_manager.h"
#include "game/profile/init_script.h"

namespace game {

namespace {

void SpendOne(BoostType type) {
    if (InitScript::Instance != nullptr) InitScript::Instance->SpendBoost(type);
    else engine::Log::Warning("No profile: boost {} not spent", BoostName(type));
}

}  // namespace

BoostIcon* LevelManager::ActivatedBoost() const {
    if (BoostIcon* armed = activatedBoost.get()) return armed;
    return emptyBoostIcon.get();
}

void LevelManager::SetActivatedBoost(BoostIcon* v) {
    if (v == nullptr) {
        if (BoostIcon* armed = activatedBoost.get(); armed != nullptr && gameStatus() == GameState::Playing) {
            SpendOne(armed->type);
        }
        UnLockBoosts();
    }
    activatedBoost = v != nullptr ? v->Self<BoostIcon>() : engine::Ref<BoostIcon>();
    if (v != nullptr) LockBoosts();
    BoostIcon* armed = activatedBoost.get();
    if (armed != nullptr && (armed->type == BoostType::ExtraMoves || armed->type == BoostType::ExtraTime)) {
        AddLimit(limitType == LIMIT::TIME ? 30 : 5);
        SetActivatedBoost(nullptr);
    }
}

bool LevelManager::HandBoostArmed() const {
    return ActivatedBoost() != nullptr && ActivatedBoost()->type == BoostType::Hand;
}

void LevelManager::ShowInGameBoosts(LIMIT kind) {
    // Index 0 and 1 are the limit boosts, in the same place on the row.
    if (InGameBoosts.size() < 2) return;
    if (BoostIcon* moves = InGameBoosts[0].get()) moves->gameObject().SetActive(kind == LIMIT::MOVES);
    if (BoostIcon* time = InGameBoosts[1].get()) time->gameObject().SetActive(kind == LIMIT::TIME);
}

void LevelManager::LockBoosts() {
    for (auto& icon : InGameBoosts) {
        if (icon && icon.get() != activatedBoost.get()) icon->LockBoost();
    }
}

void LevelManager::UnLockBoosts() {
    for (auto& icon : InGameBoosts) {
        if (icon) icon->UnLockBoost();
    }
}

void LevelManager::SetPreBoosts() {
    auto convert = [this](int& chosen, BoostType boost, auto nextTypeOf) {
        if (chosen <= 0) return;
        SpendOne(boost);
        for (Item* i : GetRandomItems(chosen)) {
            i->nextType = nextTypeOf();
            i->ChangeType();
            i->boost = true;
        }
        chosen = 0;
    };
    convert(BoostPackage, BoostType::Packages, [] { return ItemsTypes::PACKAGE; });
    convert(BoostColorfullBomb, BoostType::Colorful_bomb, [] { return ItemsTypes::BOMB; });
    convert(BoostStriped, BoostType::Stripes, RandomStripes);
}

}  // namespace game
