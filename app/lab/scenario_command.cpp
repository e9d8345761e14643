// orchardia-lab scenario FILE [--data DIR] [--log] [--screenshot OUT.png]: plays a scripted scenario headless and prints the
// board and counters. Exit status: 0 passed, 1 an expectation failed, 2 malformed, 3 did not settle.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/lab/lab_command.h"
#include "engine/platform/sdl/offscreen_screenshotter.h"
#include "game/board/scenario/scenario_runner.h"

namespace {

namespace fs = std::filesystem;

std::string DefaultAssets() {
    std::error_code error;
    fs::path exe = fs::canonical("/proc/self/exe", error);
    return error ? std::string("assets") : (exe.parent_path() / "assets").string();
}

int RunScenarioCommand(const std::vector<std::string>& args) {
    std::string file, data;
    bool echoLog = false;
    std::string screenshot;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data" && i + 1 < args.size()) data = args[++i];
        else if (args[i] == "--log") echoLog = true;
        else if (args[i] == "--screenshot" && i + 1 < args.size()) screenshot = args[++i];
        else if (file.empty()) file = args[i];
        else {
            std::fprintf(stderr, "usage: orchardia-lab scenario FILE [--data DIR] [--log] [--screenshot OUT.png]\n");
            return 2;
        }
    }
    if (file.empty()) {
        std::fprintf(stderr, "usage: orchardia-lab scenario FILE [--data DIR] [--log] [--screenshot OUT.png]\n");
        return 2;
    }
    if (data.empty()) data = DefaultAssets();
    if (!fs::is_directory(data)) {
        std::fprintf(stderr, "orchardia-lab scenario: --data: %s is not a folder with the game's assets\n", data.c_str());
        return 2;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    game::ScenarioScript script = game::ParseScenario(text.str(), file);
    script.echoLog = echoLog;
    if (screenshot.empty()) return game::RunScenario(script, data, std::cout, std::cerr);
    return game::RunScenario(script, data, std::cout, std::cerr, engine::MakeOffscreenScreenshotter(data), screenshot);
}

const lab::CommandRegistrar kRegister("scenario", "FILE [--data DIR] [--log] [--screenshot OUT.png]   play a scripted board scenario headless",
                                      RunScenarioCommand);

}  // namespace
