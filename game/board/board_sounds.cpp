#include "game/board/board_sounds.h"

#include "game/core/level_manager.h"

namespace game {

std::vector<std::string>& PlayedSounds() {
    static std::vector<std::string> played;
    return played;
}

void ClearPlayedSounds() { PlayedSounds().clear(); }

void LevelManager::BoardPlaySound(const std::string& name, int index) {
    PlayedSounds().push_back(name);
    hooks.playSound(name, index);
}

}  // namespace game
