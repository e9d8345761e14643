// The armed in-level boost, the pre-level boosts applied to a filled board and the piece
// pickers they and the end of a level share.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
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
    // The Hand is the rules' to spend on the next swap.
    if (armed != nullptr && armed->type == BoostType::Hand) board.rules.ArmHand();
    else board.rules.DisarmHand();
    if (armed != nullptr && (armed->type == BoostType::ExtraMoves || armed->type == BoostType::ExtraTime)) {
        board.PlayExtraLimit();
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

void LevelManager::SpendPreBoosts(RulesConfig& config) {
    auto spend = [](int& chosen, BoostType boost, int& into) {
        into = chosen;
        if (chosen > 0) SpendOne(boost);
        chosen = 0;
    };
    spend(BoostPackage, BoostType::Packages, config.BoostPackage);
    spend(BoostColorfullBomb, BoostType::Colorful_bomb, config.BoostColorfullBomb);
    spend(BoostStriped, BoostType::Stripes, config.BoostStriped);
}

}  // namespace game
