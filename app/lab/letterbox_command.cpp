// orchardia-lab letterbox WxH OUT.png [--level N] [--frames N] [--data DIR]: runs the game headless
// and saves one screenshot at an output of W x H pixels, to see how the 720 x 1280 canvas sits
// in a wide or a tall window. Without --level the start screen is shown.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/lab/lab_command.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/platform/null/headless_platform.h"
#include "engine/platform/sdl/offscreen_screenshotter.h"
#include "engine/platform/sdl/sdl_resource_reader.h"
#include "game/core/game_state.h"
#include "game/core/level_manager.h"
#include "game/scenes/scene_parts.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage = "WxH OUT.png [--level N] [--frames N] [--data DIR]";

int Usage() {
    std::fprintf(stderr, "usage: orchardia-lab letterbox %s\n", kUsage);
    return 2;
}

int RunLetterbox(const std::vector<std::string>& args) {
    int width = 0, height = 0, level = 0, frames = 400;
    std::string out, data;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--level" && i + 1 < args.size()) level = std::stoi(args[++i]);
        else if (args[i] == "--frames" && i + 1 < args.size()) frames = std::stoi(args[++i]);
        else if (args[i] == "--data" && i + 1 < args.size()) data = args[++i];
        else if (width == 0 && std::sscanf(args[i].c_str(), "%dx%d", &width, &height) == 2) continue;
        else if (out.empty()) out = args[i];
        else return Usage();
    }
    if (width <= 0 || height <= 0 || out.empty()) return Usage();
    if (data.empty()) {
        std::error_code error;
        data = (fs::canonical("/proc/self/exe", error).parent_path() / "assets").string();
    }
    engine::Resources::SetRoot(data);
    engine::Resources::SetReader(engine::ReadFileWithRWops);
    engine::HeadlessPlatform platform("", engine::MakeOffscreenScreenshotter(data, width, height));
    platform.SetWindowSize({static_cast<float>(width), static_cast<float>(height)});
    engine::Engine& eng = engine::Engine::Get();
    eng.Init(platform, 1);
    eng.Store().OpenInMemory();
    if (level > 0) eng.Store().SetInt("OpenLevel", level);
    game::RegisterGameScenes();
    eng.LoadScene(level > 0 ? "game" : "main");
    bool pending = level > 0;
    for (int frame = 0; frame < frames; ++frame) {
        eng.RunFrame();
        if (pending && game::LevelManager::THIS) {
            pending = false;
            game::LevelManager::THIS->SetGameStatus(game::GameState::PrepareGame);
        }
    }
    const bool ok = platform.SaveScreenshot(eng.CollectDrawList(), out);
    eng.Shutdown();
    if (!ok) std::fprintf(stderr, "orchardia-lab letterbox: could not write %s\n", out.c_str());
    return ok ? 0 : 1;
}

lab::CommandRegistrar registrar("letterbox", kUsage, RunLetterbox);

}  // namespace
