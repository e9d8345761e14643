// orchardia-lab letterbox WxH OUT.png [--level N] [--frames N] [--data DIR]: runs the game headless
// and saves one screenshot at an output of W x H pixels, to see how the 720 x 1280 canvas sits
// in a wide or a tall window (in its middle, the backdrop to every edge, the HUD on the edges).
// Without --level the start screen is shown.
#include <cstdio>
#include <memory>
#include <regex>
#include <string>

#include "app/lab/lab_command.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/platform/null/headless_platform.h"
#include "engine/platform/sdl/offscreen_screenshotter.h"
#include "engine/platform/sdl/sdl_resource_reader.h"
#include "game/core/level_manager.h"
#include "game/rules/game_state.h"
#include "game/scenes/scene_parts.h"

namespace {

struct LetterboxArgs {
    std::string size;
    std::string out;
    int level = 0;
    int frames = 400;
    std::string data;
};

int RunLetterbox(LetterboxArgs args) {
    const int width = std::stoi(args.size.substr(0, args.size.find('x')));
    const int height = std::stoi(args.size.substr(args.size.find('x') + 1));
    if (args.data.empty()) args.data = lab::DefaultAssets();
    engine::Resources::SetRoot(args.data);
    engine::Resources::SetReader(engine::ReadFileWithRWops);
    engine::HeadlessPlatform platform("", engine::MakeOffscreenScreenshotter(args.data, width, height));
    platform.SetWindowSize({static_cast<float>(width), static_cast<float>(height)});
    engine::Engine& eng = engine::Engine::Get();
    eng.Init(platform, 1);
    eng.Store().OpenInMemory();
    if (args.level > 0) eng.Store().SetInt("OpenLevel", args.level);
    game::RegisterGameScenes();
    eng.LoadScene(args.level > 0 ? "game" : "main");
    bool pending = args.level > 0;
    for (int frame = 0; frame < args.frames; ++frame) {
        eng.RunFrame();
        if (pending && game::LevelManager::THIS) {
            pending = false;
            game::LevelManager::THIS->SetGameStatus(game::GameState::PrepareGame);
        }
    }
    const bool ok = platform.SaveScreenshot(eng.CollectDrawList(), args.out);
    eng.Shutdown();
    if (!ok) std::fprintf(stderr, "orchardia-lab letterbox: could not write %s\n", args.out.c_str());
    return ok ? 0 : 1;
}

std::function<int()> DefineLetterbox(CLI::App& command) {
    auto args = std::make_shared<LetterboxArgs>();
    command.add_option("WxH", args->size, "output size in pixels, for example 1280x720")
        ->required()
        ->check(CLI::Validator(
            [](std::string& text) {
                // Two to five digits a side: a size SDL can render off screen, never 0 or negative.
                if (std::regex_match(text, std::regex(R"([1-9]\d{1,4}x[1-9]\d{1,4})"))) return std::string();
                return "'" + text + "' is not WxH (for example 1280x720)";
            },
            "WxH"));
    command.add_option("OUT.png", args->out, "the screenshot to write")->required();
    command.add_option("--level", args->level, "show level N in play (default: the start screen)")
        ->check(lab::WholeNumber(1, 100000));
    command.add_option("--frames", args->frames, "frames to run before the screenshot (default 400)")
        ->check(lab::WholeNumber(1, 100000000));
    command.add_option("--data", args->data, "assets folder (default: assets next to the executable)")
        ->check(CLI::ExistingDirectory);
    return [args] { return RunLetterbox(*args); };
}

lab::CommandRegistrar registrar("letterbox", "screenshot the game headless at an output of W x H pixels",
                                &DefineLetterbox);

}  // namespace
