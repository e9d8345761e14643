// The game scene's menus part: the finished menus in place of the stand-in panels, and the
// menus' own motion for the profile and the shops.
#include "engine/core/game_object.h"
#include "game/core/level_manager.h"
#include "game/profile/profile_hooks.h"
#include "game/scenes/scene_parts.h"
#include "game/ui/animation_manager.h"
#include "game/ui/menu_builders.h"
#include "game/widgets/ui_widgets.h"

namespace game {

void BuildMenus(GameSceneObjects& objects) {
    engine::GameObject& global = *objects.canvasGlobal;
    // One shade for all popups; it moves under whichever popup is on top.
    if (!global.transform.Find("Shade")) {
        auto& shade = ui::Shade(global, "Shade");
        shade.transform.SetSiblingIndex(0);
        shade.SetActive(false);
    }
    ui::BuildPopups(global, *objects.levelCanvas);
    ui::BuildShops(global);
    ui::BuildLevelHud(*objects.levelCanvas);
    objects.levelManager->board.gratzWords.clear();
    for (engine::Transform* child : objects.levelCanvas->transform.children()) {
        if (child->gameObject().name.starts_with("gratzWord")) {
            objects.levelManager->board.gratzWords.push_back(child->gameObject().ref());
        }
    }
    ui::BuildMapHud(*objects.levelsMap);
    ui::RegisterRateTemplate();
    // The profile and the shops open and close menus through the menus' own motion.
    Hooks().openMenu = [](engine::GameObject& menu) { AnimationManager::Open(menu); };
    Hooks().closeMenu = [](engine::GameObject& menu) { AnimationManager::Hide(menu); };
}

}  // namespace game
