// orchardia-lab boards OUTDIR [--levels A-B] [--data DIR]: builds each level's board in the real
// game scene, headless, and saves it without its pieces as OUTDIR/board_NNN.png, so the cells,
// holes, obstacles and rim of every shipped level can be looked over at once
// (tools/boards_contact_sheet.py puts them on one sheet).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/lab/lab_command.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/null/headless_platform.h"
#include "engine/platform/sdl/offscreen_screenshotter.h"
#include "engine/platform/sdl/sdl_resource_reader.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_state.h"
#include "game/core/level_manager.h"
#include "game/scenes/scene_parts.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage = "OUTDIR [--levels A-B] [--data DIR]";

int Usage() {
    std::fprintf(stderr, "usage: orchardia-lab boards %s\n", kUsage);
    return 2;
}

// Runs frames until the level is in play; false after a minute of game time.
bool RunUntilPlaying(engine::Engine& eng) {
    for (int frame = 0; frame < 3600; ++frame) {
        eng.RunFrame();
        if (game::LevelManager::THIS && game::LevelManager::THIS->gameStatus() == game::GameState::Playing) return true;
    }
    return false;
}

int RunBoards(const std::vector<std::string>& args) {
    int first = 1, last = 200;
    std::string outDir, data;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--levels" && i + 1 < args.size()) {
            const std::string& range = args[++i];
            if (std::sscanf(range.c_str(), "%d-%d", &first, &last) != 2) {
                if (std::sscanf(range.c_str(), "%d", &first) != 1) return Usage();
                last = first;
            }
        } else if (args[i] == "--data" && i + 1 < args.size()) {
            data = args[++i];
        } else if (outDir.empty()) {
            outDir = args[i];
        } else {
            return Usage();
        }
    }
    if (outDir.empty() || first < 1 || last < first) return Usage();
    if (data.empty()) {
        std::error_code error;
        data = (fs::canonical("/proc/self/exe", error).parent_path() / "assets").string();
    }
    fs::create_directories(outDir);
    engine::Log::SetEcho(false);
    engine::Resources::SetRoot(data);
    engine::Resources::SetReader(engine::ReadFileWithRWops);
    engine::HeadlessPlatform platform("", engine::MakeOffscreenScreenshotter(data, engine::kCanvasWidth, engine::kCanvasHeight));
    engine::Engine& eng = engine::Engine::Get();
    int failures = 0;
    for (int level = first; level <= last; ++level) {
        eng.Init(platform, 1);
        eng.Store().OpenInMemory();
        eng.Store().SetInt("OpenLevel", level);
        game::RegisterGameScenes();
        eng.LoadScene("game");
        eng.RunFrame();
        game::LevelManager::THIS->SetGameStatus(game::GameState::PrepareGame);
        const bool playing = RunUntilPlaying(eng);
        for (engine::GameObject* piece : engine::GameObject::FindGameObjectsWithTag("Item")) piece->SetActive(false);
        char name[32];
        std::snprintf(name, sizeof name, "board_%03d.png", level);
        const std::string path = (fs::path(outDir) / name).string();
        if (!playing || !platform.SaveScreenshot(eng.CollectDrawList(), path)) {
            std::fprintf(stderr, "orchardia-lab boards: level %d: %s\n", level,
                         playing ? "could not write the picture" : "never came into play");
            ++failures;
        }
        eng.Shutdown();
    }
    return failures == 0 ? 0 : 1;
}

lab::CommandRegistrar registrar("boards", kUsage, RunBoards);

}  // namespace
