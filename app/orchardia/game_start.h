#pragma once
// What orchardia does between reading its flags and its first frame, and after every frame.
// The game's tests start it through this same code, so what they check is the game a player
// launches: the same store, scenes, flags and first screen.
#include <string>

#include "app/orchardia/command_line.h"

namespace engine {
class Platform;
}

class GameStart {
public:
    // Starts the engine on `platform` with the seed, opens the store in saveFolder (in memory
    // when empty), applies --dev, --clock, --level and --sandbox-store, registers the scenes and
    // loads the first one. The asset root and reader are the caller's.
    GameStart(const CommandLine& options, engine::Platform& platform, const std::string& saveFolder);

    // After each frame: once the game scene runs, --level leaves the map for that level.
    void AfterFrame();

private:
    bool levelPending_ = false;
};
