#pragma once
// The orchardia executable's flags.
#include <cstdint>
#include <optional>
#include <string>

struct CommandLine {
    uint64_t seed = 1;
    std::string data;  // assets folder; empty: "assets" next to the executable
    std::string save;  // player data folder; empty: the platform's pref path
    int windowWidth = 450;
    int windowHeight = 800;
    bool fullscreen = false;
    // Window pixels from the left, top, right and bottom edges kept clear of the HUD.
    float safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;
    std::string scene;  // empty: "main", or "game" when --level is given
    std::optional<int> level;
    bool headless = false;
    bool audio = false;  // headless with the real sound device (SDL's dummy or disk driver in tests)
    std::optional<int> frames;
    std::string screenshot;
    std::string script;
    std::string frameStats;       // per-frame CPU and wall time of RunFrame, written at exit
    bool startupStats = false;    // time to the first drawn frame of each scene, peak memory, loads
    bool sandboxStore = false;    // gem packs through the sandbox store's confirmation
    bool dev = false;             // the developer keys answer (they finish levels and unlock the map)
    std::optional<double> clock;  // local seconds the wall clock starts at; it then runs with the frames
};

// Fills `out`. Returns the exit status to stop with (0 after --help; 2 with a message naming
// the flag on stderr), or nothing when the game should run.
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out);
