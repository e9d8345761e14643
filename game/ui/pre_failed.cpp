/*
 * Refreshes the failed offer whenever the component is enabled: first the price, then the button
 * picture, then the goal marks, all from the current LevelManager. Without a LevelManager the
 * offer stays as it was.
 */
#include "game/ui/pre_failed.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"
#include "game/core/level_manager.h"
#include "game/ui/goal_marks.h"

namespace game {
namespace {

// Tick and cross are two objects, so one goes on as the other goes off; a banner that lacks either
// is accepted.
void Mark(engine::GameObject& menu, int line, bool met) {
    engine::Transform* on = menu.transform.Find(fmt::format("Banner/Targets/TargetCheck{}", line));
    engine::Transform* off = menu.transform.Find(fmt::format("Banner/Targets/TargetUnCheck{}", line));
    if (on) on->gameObject().SetActive(met);
    if (off) off->gameObject().SetActive(!met);
}

}  // namespace

void PreFailed::OnEnable() {
    LevelManager* lm = LevelManager::THIS;
    if (!lm) return;
    FailedCost = lm->FailedCost;
    if (engine::Transform* price = transform().Find("Buy/Price")) {
        if (auto* label = price->gameObject().GetComponent<engine::Text>()) label->text = fmt::format("{}", FailedCost);
    }
    // LIMIT::TIME takes entry 1; any other limit takes entry 0.
    if (buyButton) buyButton->sprite = buyButtons[lm->limitType == LIMIT::TIME ? 1 : 0];
    SetTargets();
}

void PreFailed::SetTargets() {
    LevelManager* lm = LevelManager::THIS;
    if (!lm) return;
    Mark(gameObject(), 2, ui::ScoreLineMet(*lm));
    Mark(gameObject(), 1, ui::GoalLineMet(*lm));
}

}  // namespace game
