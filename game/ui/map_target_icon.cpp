/*
 * On each enabling, finds the level number from the parent's name, loads that level's goal and,
 * after a short wait, sets the icon. LoadLevel reports failure by its result, and ShowIcon then
 * hides the renderer, so goal values left from an earlier load are not shown.
 */
#include "game/ui/map_target_icon.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/shipped_levels.h"
#include "game/ui/map_level_number.h"

namespace game {

void MapTargetIcon::OnEnable() { StartRoutine(ShowIcon()); }

engine::Routine MapTargetIcon::ShowIcon() {
    std::optional<int> number = LevelNumberOfAncestor(gameObject(), 1);
    if (!number) co_return;
    num = *number;
    const bool known = LoadLevel(num);
    co_await engine::Seconds(0.1f);
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (!renderer) co_return;
    // The limit outranks the goal: a timed COLLECT level uses icon 4, while one with moves uses
    // the icon at its goal's own value.
    const size_t index = limitType == LIMIT::TIME ? 4 : static_cast<size_t>(tar);
    const bool shown = known && index < targetSprite.size();
    if (shown) renderer->sprite = targetSprite[index];
    // Set both ways, so a renderer hidden by a failed load comes back after a good one.
    renderer->SetEnabled(shown);
}

bool MapTargetIcon::LoadLevel(int n) {
    const ShippedLevel* level = FindShippedLevel(n);
    if (level == nullptr) {
        engine::Log::Warning("{}: no level file, so its map node shows no goal icon",
                             engine::Resources::PathOf(LevelResourcePath(n)));
        return false;
    }
    if (!level->check.Ok()) {
        engine::Log::Warning("{}the map node of level {} shows no goal icon", level->check.FormatAll(), n);
        return false;
    }
    tar = level->goal.tar;
    limitType = level->goal.limitType;
    return true;
}

}  // namespace game
