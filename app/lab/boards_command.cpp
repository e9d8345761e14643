// orchardia-lab boards OUTDIR [--levels A-B] [--data DIR]: builds each level's board in the real
// game scene, headless, and saves it without its pieces as OUTDIR/board_NNN.png, so the cells,
// holes, obstacles and rim of every shipped level can be looked over at once
// (tools/boards/contact_sheet.py puts them on one sheet).
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "app/lab/lab_command.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/null/headless_platform.h"
#include "engine/platform/sdl/offscreen_screenshotter.h"
#include "engine/platform/sdl/sdl_resource_reader.h"
#include "game/core/level_manager.h"
#include "game/rules/game_state.h"
#include "game/scenes/scene_parts.h"

namespace {

namespace fs = std::filesystem;

// Renders a range of levels one after another through the process-wide engine and writes a picture
// of each. DefineBoards binds the flags to a shared BoardsArgs, and the callable it returns hands
// a copy to RunBoards once parsing is done. RunBoards gives each level its own Init, scene load,
// start and Shutdown, with RunUntilPlaying advancing the frames between the start and the picture.
// A level that fails is reported and counted, and the loop goes on to the next.
struct BoardsArgs {
    std::string outDir;
    std::string levels = "1-200";
    std::string data;
};

// Runs frames until the level is in play; false after a minute of game time.
bool RunUntilPlaying(engine::Engine& eng) {
    // The limit counts frames, not seconds: 3600 of them make a minute at 60 a second.
    for (int frame = 0; frame < 3600; ++frame) {
        eng.RunFrame();
        if (game::LevelManager::THIS && game::LevelManager::THIS->gameStatus() == game::GameState::Playing) return true;
    }
    return false;
}

int RunBoards(BoardsArgs args) {
    int first = 0, last = 0;
    // Without a dash, find gives npos, so substr takes the whole text and last copies first: 7
    // draws one board, while 12-15 draws four.
    const auto dash = args.levels.find('-');
    first = std::stoi(args.levels.substr(0, dash));
    last = dash == std::string::npos ? first : std::stoi(args.levels.substr(dash + 1));
    if (last < first) {
        std::fprintf(stderr, "orchardia-lab boards: --levels %s ends before it starts\n", args.levels.c_str());
        return 2;
    }
    if (args.data.empty()) args.data = lab::DefaultAssets();
    fs::create_directories(args.outDir);
    engine::Log::SetEcho(false);
    engine::Resources::SetRoot(args.data);
    engine::Resources::SetReader(engine::ReadFileWithRWops);
    engine::HeadlessPlatform platform(
        "", engine::MakeOffscreenScreenshotter(args.data, engine::kCanvasWidth, engine::kCanvasHeight));
    engine::Engine& eng = engine::Engine::Get();
    int failures = 0;
    for (int level = first; level <= last; ++level) {
        eng.Init(platform, 1);
        eng.Store().OpenInMemory();
        // OpenLevel has to be in the store before the scene loads, as nothing else here tells the
        // game which level to build.
        eng.Store().SetInt("OpenLevel", level);
        game::RegisterGameScenes();
        eng.LoadScene("game");
        eng.RunFrame();
        game::LevelManager::THIS->SetGameStatus(game::GameState::PrepareGame);
        const bool playing = RunUntilPlaying(eng);
        // Pieces are switched off after play has begun and before the draw list is collected, so
        // the picture shows the board alone.
        for (engine::GameObject* piece : engine::GameObject::FindGameObjectsWithTag("Item")) piece->SetActive(false);
        char name[32];
        std::snprintf(name, sizeof name, "board_%03d.png", level);
        const std::string path = (fs::path(args.outDir) / name).string();
        if (!playing || !platform.SaveScreenshot(eng.CollectDrawList(), path)) {
            std::fprintf(stderr, "orchardia-lab boards: level %d: %s\n", level,
                         playing ? "could not write the picture" : "never came into play");
            ++failures;
        }
        eng.Shutdown();
    }
    return failures == 0 ? 0 : 1;
}

std::function<int()> DefineBoards(CLI::App& command) {
    auto args = std::make_shared<BoardsArgs>();
    command.add_option("OUTDIR", args->outDir, "folder for the pictures (board_NNN.png)")->required();
    command.add_option("--levels", args->levels, "levels A-B or one level N (default 1-200)")
        ->check(CLI::Validator(
            [](std::string& text) {
                // Five digits at most keep the later std::stoi calls within int. The order of the
                // two ends is not tested here: 9-3 matches, and RunBoards refuses it with status
                // 2.
                if (std::regex_match(text, std::regex(R"([1-9]\d{0,4}(-[1-9]\d{0,4})?)"))) return std::string();
                return "'" + text + "' is not a level N or a range A-B";
            },
            "A-B"));
    command.add_option("--data", args->data, "assets folder (default: assets next to the executable)")
        ->check(CLI::ExistingDirectory);
    return [args] { return RunBoards(*args); };
}

lab::CommandRegistrar registrar("boards", "picture every level's empty board in the real game scene", &DefineBoards);

}  // namespace
