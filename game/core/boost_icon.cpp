/*
 * Handles presses on a boost button and keeps its pictures in step with the stock. The stock flows
 * one way: Update copies it from the store into the label, and the press handler reads the label
 * back. Choices live in LevelManager, as amounts for the pre-level boosts and as activatedBoost
 * for the armed one. LevelManager in turn calls the lock methods here when a boost is armed or
 * released.
 */
#include "game/core/boost_icon.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/widgets.h"
#include "game/core/level_manager.h"
#include "game/profile/boost_shop.h"

namespace game {

namespace {
const char* const kCheck = "Indicator/Image/Check";
const char* const kCount = "Indicator/Image/Count";
const char* const kPlus = "Indicator/Plus";
}  // namespace

// A path without a match gives null, which SetChildActive skips and IsLocked reads as not locked,
// so a button may lack some of these children.
engine::GameObject* BoostIcon::Child(const char* path) const {
    engine::Transform* t = transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

void BoostIcon::SetChildActive(const char* path, bool active) {
    if (engine::GameObject* o = Child(path)) o->SetActive(active);
}

void BoostIcon::OnEnable() {
    if (LevelManager::THIS != nullptr && LevelManager::THIS->gameStatus() == GameState::Map)
        SetChildActive(kCheck, false);
}

void BoostIcon::Update() {
    // The label is written before BoostCount reads it below, so the plus sign follows this frame's
    // stock.
    if (boostCount != nullptr) {
        boostCount->text = std::to_string(engine::Engine::Get().Store().GetInt(BoostName(type), 0));
    }
    if (!check) ShowPlus(BoostCount() < 1);
}

// Clears the amounts of all three pre-level boosts, not just this button's. Call it on the buttons
// before the player chooses; a later call would drop a choice made on another button.
void BoostIcon::InitBoost() {
    SetChildActive(kCheck, false);
    SetChildActive(kCount, true);
    if (LevelManager* lm = LevelManager::THIS) {
        lm->BoostColorfullBomb = 0;
        lm->BoostPackage = 0;
        lm->BoostStriped = 0;
    }
    check = false;
}

void BoostIcon::ActivateBoost() {
    LevelManager* lm = LevelManager::THIS;
    if (lm == nullptr) return;
    // A second press on the armed button puts the boost back. This comes before the other checks
    // so that it works in whatever state the game is.
    if (lm->activatedBoost.get() == this) {
        UnCheckBoost();
        return;
    }
    engine::Log::Info("isLocked() = {}, check = {}, LevelManager.THIS.gameStatus = {}", IsLocked() ? "True" : "False",
                      check ? "True" : "False", GameStateName(lm->gameStatus()));
    if (IsLocked() || check) return;
    const GameState state = lm->gameStatus();
    if (state != GameState::Playing && state != GameState::Map && state != GameState::PrePlayNextLevel) return;
    if (BoostCount() < 1) {
        OpenBoostShop(type);
        return;
    }
    // Nothing is spent here. SpendPreBoosts later takes one from the stock for a nonzero amount,
    // so the five packages cost a single boost.
    switch (type) {
        case BoostType::Packages:
            lm->BoostPackage = 5;
            Check();
            break;
        case BoostType::Stripes:
            lm->BoostStriped = 5;
            Check();
            break;
        case BoostType::Colorful_bomb:
            lm->BoostColorfullBomb = 1;
            Check();
            break;
        default:
            // SetActivatedBoost locks the other in-level buttons. For ExtraMoves and ExtraTime it
            // also applies the boost and disarms it in the same call.
            if (!LevelManager::DragBlocked) lm->SetActivatedBoost(this);
            break;
    }
}

void BoostIcon::Check() {
    check = true;
    SetChildActive(kCheck, true);
    SetChildActive(kCount, false);
}

void BoostIcon::UnCheckBoost() {
    if (LevelManager* lm = LevelManager::THIS) {
        // The reference is cleared directly because SetActivatedBoost(nullptr) spends one boost
        // while the game is Playing.
        lm->activatedBoost.reset();
        lm->board.rules.DisarmHand();
        lm->UnLockBoosts();
    }
}

void BoostIcon::LockBoost() {
    SetChildActive("Lock", true);
    SetChildActive("Indicator", false);
}

void BoostIcon::UnLockBoost() {
    SetChildActive("Lock", false);
    SetChildActive("Indicator", true);
}

bool BoostIcon::IsLocked() const {
    engine::GameObject* lock = Child("Lock");
    return lock != nullptr && lock->activeSelf();
}

int BoostIcon::BoostCount() const {
    if (boostCount == nullptr) return 0;
    // std::stoi throws on text that doesn't start with a number and on one too large for int; both
    // count as an empty stock.
    try {
        return std::stoi(boostCount->text);
    } catch (const std::exception&) {
        return 0;
    }
}

void BoostIcon::ShowPlus(bool show) { SetChildActive(kPlus, show); }

void BoostIcon::OpenBoostShop(BoostType boosType) {
    if (LevelManager::THIS != nullptr) LevelManager::THIS->board.BoardPlaySound("click");
    engine::GameObject* shop = engine::GameObject::FindIncludingInactive("CanvasGlobal/BoostShop");
    if (shop == nullptr) return;
    if (auto* s = shop->GetComponent<BoostShop>()) s->SetBoost(boosType);
    else shop->SetActive(true);
}

}  // namespace game
