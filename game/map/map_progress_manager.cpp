/*
 * Keeps each level's stars as one integer in the engine's store, with LevelKey shared by load,
 * save and clear so they address the same entry.
 */
#include "game/map/map_progress_manager.h"

#include <fmt/format.h>

#include "engine/core/engine.h"

namespace game {

std::string KeyStoreMapProgressManager::LevelKey(int level) { return fmt::format("Level.{:03}.StarsCount", level); }

int KeyStoreMapProgressManager::LoadLevelStarsCount(int level) {
    return engine::Engine::Get().Store().GetInt(LevelKey(level), 0);
}

void KeyStoreMapProgressManager::SaveLevelStarsCount(int level, int starsCount) {
    engine::Engine::Get().Store().SetInt(LevelKey(level), starsCount);
}

void KeyStoreMapProgressManager::ClearLevelProgress(int level) {
    // After this, loading returns the default 0.
    engine::Engine::Get().Store().DeleteKey(LevelKey(level));
}

}  // namespace game
