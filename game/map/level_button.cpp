#include "game/map/level_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"
#include "game/map/levels_map.h"

namespace game {

void LevelButton::Refresh() {
    const bool locked = LevelsMap::IsLevelLocked(Number);
    const int stars = LevelsMap::ProgressManager().LoadLevelStarsCount(Number);
    if (Lock) Lock->SetActive(locked);
    // The number shows on a locked button too: the lock sits below it, on the rim.
    for (int i = 0; i < 3; ++i) {
        if (Stars[i])
            Stars[i]->GetComponent<engine::Image>()->sprite = stars > i ? "Sprites/ui/icon_star"
                                                                        : "Sprites/ui/icon_star_empty";
        if (Stars[i]) Stars[i]->SetActive(!locked);
    }
    if (auto* button = GetComponent<engine::Button>()) button->interactable = !locked;
}

void LevelButton::Select() {
    if (LevelsMap::IsLevelLocked(Number)) return;
    // The selector is the button's page's strip's panel: close it before the menu opens.
    if (engine::GameObject* selector = engine::GameObject::Find("LevelSelector")) selector->SetActive(false);
    LevelsMap::OnLevelSelected(Number);
}

}  // namespace game
