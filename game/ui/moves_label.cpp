/*
 * Chooses the caption sprite whenever the component is enabled, leaving the image untouched if
 * there is no level manager.
 */
#include "game/ui/moves_label.h"

#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"
#include "game/core/level_manager.h"

namespace game {

void MovesLabel::OnEnable() {
    LevelManager* lm = LevelManager::THIS;
    auto* image = GetComponent<engine::Image>();
    if (!lm || !image) return;
    image->sprite = sprites[lm->limitType == LIMIT::TIME ? 1 : 0];
}

}  // namespace game
