/*
 * Turns the program's arguments into a filled CommandLine or an exit status. The parser writes
 * most flags straight into the caller's struct, while the window size, safe area and clock go
 * through local strings that are checked and converted after the parse. Every rejected value ends
 * with a message on stderr and status 2, so the struct is meant for use only when nothing is
 * returned. The default first scene is settled last, because it depends on whether a level was
 * given.
 */
#include "app/orchardia/command_line.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <regex>

#include "engine/time/wall_clock.h"

// Flags that are absent leave their fields in out untouched, so the defaults are the initializers
// in CommandLine and the optional fields stay empty.
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App app{"Orchardia, a match-3 puzzle game"};
    std::string window;
    std::string safeArea;
    app.add_option("--seed", out.seed, "random seed; the same seed and input replay the same game")
        ->check(CLI::Validator(
            [](std::string& text) {
                // Whole numbers that fit the seed only: "-1" would wrap and a longer one saturate.
                uint64_t value = 0;
                // from_chars takes no minus sign for an unsigned type and reports a number that is
                // too large as an error. The end test refuses leftovers: "12x" parses as 12 but
                // stops at the x.
                auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
                if (error == std::errc() && end == text.data() + text.size()) return std::string();
                return "'" + text + "' is not a whole number from 0 to 18446744073709551615";
            },
            "SEED"));
    app.add_option("--data", out.data, "assets folder (default: assets next to the executable)");
    app.add_option("--save", out.save, "player data folder (default: the system's per-user folder)");
    app.add_option("--window", window, "window size in pixels, WxH (default 450x800)");
    app.add_flag("--fullscreen", out.fullscreen, "fullscreen window");
    app.add_option("--safe-area", safeArea,
                   "L,T,R,B: window pixels at each edge kept clear of the HUD, as a phone's notch and gesture bar");
    app.add_option("--scene", out.scene, "first scene: main or game")->check(CLI::IsMember({"main", "game"}));
    app.add_option("--level", out.level, "go straight into level N")->check(CLI::Range(1, 100000));
    app.add_flag("--headless", out.headless, "no window and no sound; frames of exactly 1/60 s");
    app.add_flag("--audio", out.audio, "with --headless: render the sounds and play them on SDL's audio device");
    app.add_option("--frames", out.frames, "run N frames, then stop")->check(CLI::Range(1, 100000000));
    app.add_option("--screenshot", out.screenshot, "write the last frame as a PNG");
    app.add_option("--script", out.script, "replay timed input from FILE (lines `at SECONDS EVENT`)");
    app.add_option("--frame-stats", out.frameStats,
                   "write each frame's CPU and wall time to FILE at exit, print the median and 99th percentile");
    app.add_flag("--startup-stats", out.startupStats,
                 "print at exit when the first frame and each later scene were drawn, the peak resident size "
                 "and the asset files loaded twice");
    app.add_flag("--sandbox-store", out.sandboxStore,
                 "gem packs are bought through a test store that asks for confirmation and takes no money");
    app.add_flag("--dev", out.dev,
                 "developer keys: Space reshuffles, W wins, L leaves one move, F2/F3 dump and read the board, "
                 "U stars the whole map");
    std::string clock;
    app.add_option("--clock", clock,
                   "the wall clock starts at this local time (YYYY-MM-DDTHH:MM:SS) and runs with the frames, "
                   "so lives earned while away replay the same");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "orchardia: %s\nRun with --help for the flags.\n", e.what());
        return 2;
    }
    if (!window.empty()) {
        std::smatch m;
        // regex_match must cover the whole text, so "450x800px" fails. Five digits at most keep
        // stoi far from overflowing. For "450x800" the groups are 450 and 800.
        if (!std::regex_match(window, m, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
            std::fprintf(stderr, "orchardia: --window: \"%s\" is not WxH (for example 450x800)\n", window.c_str());
            return 2;
        }
        out.windowWidth = std::stoi(m[1]);
        out.windowHeight = std::stoi(m[2]);
    }
    if (!safeArea.empty()) {
        std::smatch m;
        // Four whole numbers with no spaces or signs, in the order left, top, right, bottom:
        // "0,90,0,60" keeps 90 pixels clear at the top and 60 at the bottom.
        if (!std::regex_match(safeArea, m, std::regex(R"((\d{1,4}),(\d{1,4}),(\d{1,4}),(\d{1,4}))"))) {
            std::fprintf(stderr, "orchardia: --safe-area: \"%s\" is not L,T,R,B in pixels (for example 0,90,0,60)\n",
                         safeArea.c_str());
            return 2;
        }
        out.safeLeft = std::stof(m[1]);
        out.safeTop = std::stof(m[2]);
        out.safeRight = std::stof(m[3]);
        out.safeBottom = std::stof(m[4]);
    }
    // At least five characters means a name before the extension: "a.png" passes and ".png" does
    // not. The length is tested first, so the substr start cannot wrap below zero. The comparison
    // is case-sensitive, so "a.PNG" is refused.
    if (!out.screenshot.empty() &&
        (out.screenshot.size() < 5 || out.screenshot.substr(out.screenshot.size() - 4) != ".png")) {
        std::fprintf(stderr, "orchardia: --screenshot: \"%s\" must name a .png file\n", out.screenshot.c_str());
        return 2;
    }
    if (!clock.empty()) {
        out.clock = engine::WallClock::ParseLocal(clock);
        if (!out.clock) {
            std::fprintf(stderr, "orchardia: --clock: \"%s\" is not a local date and time YYYY-MM-DDTHH:MM:SS\n",
                         clock.c_str());
            return 2;
        }
    }
    // An explicit --scene wins even with --level: "--scene main --level 5" opens the main scene,
    // and GameStart holds the level back until the game scene runs.
    if (out.scene.empty()) out.scene = out.level ? "game" : "main";
    return std::nullopt;
}
