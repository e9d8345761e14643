/*
 * Swaps the picture by index; an index outside the list changes nothing.
 */
#include "game/ui/reward_icon.h"

#include "engine/ui/widgets.h"

namespace game {

void RewardIcon::SetIconSprite(int i) {
    if (!icon || i < 0 || static_cast<size_t>(i) >= sprites.size()) return;
    icon->sprite = sprites[static_cast<size_t>(i)];
}

}  // namespace game
