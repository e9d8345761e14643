/*
 * Calls each owner's reset in turn, then empties the map's two events and switches the developer
 * keys off.
 */
#include "game/scenes/game_statics.h"

#include "game/ads/ad_services.h"
#include "game/board/board.h"
#include "game/board/board_sounds.h"
#include "game/core/level_manager.h"
#include "game/map/levels_map.h"
#include "game/profile/developer_keys.h"
#include "game/profile/init_script.h"
#include "game/profile/profile_hooks.h"
#include "game/ui/ui_hooks.h"

namespace game {

void ResetGameStatics() {
    LevelManager::ResetStatics();
    Board::ResetStatics();
    ClearPlayedSounds();
    InitScript::ResetStatics();
    ResetProfileHooks();
    ui::ResetUiHooks();
    // Handlers added by an earlier game would otherwise stay on these class-wide events.
    LevelsMap::LevelSelected.Clear();
    LevelsMap::LevelReached.Clear();
    DeveloperKeys::Set(false);
    AdServices::Reset();
}

}  // namespace game
