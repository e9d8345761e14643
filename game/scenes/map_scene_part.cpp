/*
 * Builds the map under its scene object and gives the profile hooks to subscribe to level
 * selection and refresh the map.
 */
#include "game/scenes/map_scene_part.h"

#include "game/map/levels_map.h"
#include "game/map/levels_map_builder.h"
#include "game/profile/profile_hooks.h"
#include "game/scenes/scene_parts.h"

namespace game {

namespace {
// The id LevelSelected.Add returned, needed to remove the handler; 0 means no subscription.
int profileSubscription = 0;
}

void ConnectMapAndProfile() {
    Hooks().subscribeLevelSelected = [](std::function<void(int level)> handler) {
        // Drops the previous handler first, so subscribing twice does not report one selection
        // twice.
        if (profileSubscription != 0) LevelsMap::LevelSelected.Remove(profileSubscription);
        profileSubscription = LevelsMap::LevelSelected.Add(
            [handler = std::move(handler)](LevelsMap*, const LevelReachedEventArgs& args) { handler(args.Number); });
    };
    Hooks().unsubscribeLevelSelected = [] {
        LevelsMap::LevelSelected.Remove(profileSubscription);
        profileSubscription = 0;
    };
    Hooks().refreshMap = [] {
        if (LevelsMap* map = LevelsMap::Instance()) map->Reset();
    };
}

void BuildMap(GameSceneObjects& objects) {
    if (objects.levelsMap) BuildLevelsMap(*objects.levelsMap);
    ConnectMapAndProfile();
}

}  // namespace game
