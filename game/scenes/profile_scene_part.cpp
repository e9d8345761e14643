// The game scene's profile part: one InitScript that lives as long as the scene, wired to
// the game flow both ways.
#include "engine/core/game_object.h"
#include "game/core/level_manager.h"
#include "game/core/save_notice.h"
#include "game/profile/init_script.h"
#include "game/scenes/profile_wiring.h"
#include "game/scenes/scene_parts.h"

namespace game {

void BuildProfile(GameSceneObjects& objects) {
    auto& profile = engine::GameObject::Create("InitScript");
    profile.AddComponent<InitScript>();
    profile.AddComponent<SaveNotice>();
    if (objects.levelManager) ConnectProfileAndFlow(*objects.levelManager);
}

}  // namespace game
