// orchardia-lab scenario FILE [--data DIR] [--log] [--screenshot OUT.png] [--engine scene|core]: plays a scripted
// scenario headless (on the game scene, or on the rules core alone) and prints the board and counters. Exit status: 0
// passed, 1 an expectation failed, 2 malformed, 3 did not settle.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/lab/lab_command.h"
#include "engine/core/resources.h"
#include "engine/platform/sdl/offscreen_screenshotter.h"
#include "game/playtest/core_scenario.h"
#include "game/playtest/scenario_runner.h"

namespace {

namespace fs = std::filesystem;

// Holds the parsed flags. An empty data or screenshot means the flag was not given, and
// RunScenarioCommand resolves both cases.
struct ScenarioArgs {
    std::string file;
    std::string data;
    bool echoLog = false;
    std::string screenshot;
    std::string engine = "scene";
};

// Takes its own copy, so filling in the default folder leaves the parsed arguments as they were.
// The checks run in order: assets folder, scenario file, then what the chosen engine allows. Each
// failed check here returns the malformed status with a message on stderr.
int RunScenarioCommand(ScenarioArgs args) {
    if (args.data.empty()) args.data = lab::DefaultAssets();
    if (!fs::is_directory(args.data)) {
        std::fprintf(stderr, "orchardia-lab scenario: --data: %s is not a folder with the game's assets\n",
                     args.data.c_str());
        return game::kScenarioMalformed;
    }
    const engine::LoadedFile file = engine::Resources::ReadFile(args.file);
    if (!file.bytes) {
        std::fprintf(stderr, "%s: cannot be read: it %s\n", args.file.c_str(), file.problem.c_str());
        return game::kScenarioMalformed;
    }
    game::ScenarioScript script = game::ParseScenario(*file.bytes, args.file);
    script.echoLog = args.echoLog;
    // The core draws nothing, so --screenshot is refused rather than ignored. That happens after
    // the file has been read, so an unreadable file is reported first.
    if (args.engine == "core") {
        if (!args.screenshot.empty()) {
            std::fprintf(stderr,
                         "orchardia-lab scenario: --screenshot needs the scene: the rules core draws nothing\n");
            return game::kScenarioMalformed;
        }
        // On this path the parse errors are printed here, one a line, and the core is never
        // started with a script that has any.
        if (!script.Ok()) {
            for (const std::string& e : script.errors) std::fprintf(stderr, "%s\n", e.c_str());
            return game::kScenarioMalformed;
        }
        return game::RunScenarioOnCore(script, std::cout, true);
    }
    // The screenshotter is built only when a picture was asked for.
    if (args.screenshot.empty()) return game::RunScenario(script, args.data, std::cout, std::cerr);
    return game::RunScenario(script, args.data, std::cout, std::cerr, engine::MakeOffscreenScreenshotter(args.data),
                             args.screenshot);
}

std::function<int()> DefineScenario(CLI::App& command) {
    auto args = std::make_shared<ScenarioArgs>();
    command.footer("Exit status: 0 passed, 1 an expectation failed, 2 malformed, 3 did not settle.");
    command.add_option("FILE", args->file, "the scenario: a level, pieces, moves and what to expect")->required();
    command.add_option("--data", args->data, "assets folder (default: assets next to the executable)");
    command.add_flag("--log", args->echoLog, "echo the game's log while it plays");
    command.add_option("--screenshot", args->screenshot, "save the board as it stands at the end as a PNG");
    command
        .add_option("--engine", args->engine,
                    "scene (default) or core: the rules core alone, which checks the rules and passes over what "
                    "is seen, heard or stored")
        ->check(CLI::IsMember({"scene", "core"}));
    // The options above hold references into *args and are written when the command line is
    // parsed, after this function has returned. The captured shared_ptr keeps that storage alive,
    // and the copy made in the call happens at run time, so it sees the parsed values.
    return [args] { return RunScenarioCommand(*args); };
}

// Constructing this object during static initialization is what hands the command over; nothing in
// this file calls DefineScenario directly.
const lab::CommandRegistrar kRegister("scenario", "play a scripted board scenario headless", &DefineScenario);

}  // namespace
