#include "app/orchardia/game_start.h"

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "engine/time/wall_clock.h"
#include "game/core/level_manager.h"
#include "game/profile/developer_keys.h"
#include "game/rules/game_state.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/start_options.h"

namespace {

void OpenStore(const std::string& folder) {
    engine::KeyValueStore& store = engine::Engine::Get().Store();
    if (folder.empty()) {
        store.OpenInMemory();
        return;
    }
    store.Open((std::filesystem::path(folder) / "orchardia.db").string());
    if (!store.LastProblem().empty()) engine::Log::Warning("{}", store.LastProblem());
}

}  // namespace

GameStart::GameStart(const CommandLine& options, engine::Platform& platform, const std::string& saveFolder) {
    engine::Engine& eng = engine::Engine::Get();
    eng.Init(platform, options.seed);
    game::DeveloperKeys::Set(options.dev);
    if (options.clock) {
        // The frames' own time, not the machine's: a headless run then sees the same minutes
        // pass however fast it renders.
        const double start = *options.clock;
        engine::WallClock::SetSource([start] { return start + engine::Time::unscaledTime(); });
    }
    OpenStore(saveFolder);
    if (options.level) eng.Store().SetInt("OpenLevel", *options.level);
    game::ApplyStartOptions({.sandboxStore = options.sandboxStore});
    game::RegisterGameScenes();
    eng.LoadScene(options.scene);
    levelPending_ = options.level.has_value();
}

void GameStart::AfterFrame() {
    // Once the game scene has started (now, or after the start screen's Play), skip the map.
    if (!levelPending_ || engine::Engine::Get().ActiveSceneName() != "game" || !game::LevelManager::THIS) return;
    levelPending_ = false;
    game::LevelManager::THIS->SetGameStatus(game::GameState::PrepareGame);
}
