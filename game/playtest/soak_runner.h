#pragma once
// The soak: the whole game (start screen, map, levels, menus, profile) on the headless
// platform, played by the monkey for a number of frames, with the invariants checked after
// every frame. The same seed plays the same game; a failing run is shrunk by replaying it
// with actions left out, and written out as a scenario file of the failing level's board.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/playtest/soak_monkey.h"

namespace game::soak {

struct SoakReport;

struct SoakOptions {
    uint64_t seed = 1;
    int64_t frames = 20000;
    std::string assetsRoot;        // the folder with levels/, sprites/, config/
    double lockLimitSeconds = 30;  // longest the input lock may stay set in play
    bool echoLog = false;
    // Replays: actions for which this answers true are drawn but not played.
    std::function<bool(int64_t actionIndex)> skip;
    // Called after each frame with the run so far (tests use it to break the game on purpose).
    std::function<void(int64_t frame, const SoakReport& soFar)> afterFrame;
};

// The board of the failing level as the scenario file gives it: the level file, the pieces
// before its first recorded swap and the swaps from there.
struct BoardRecord {
    int level = 0;
    std::string levelText;
    std::vector<std::string> pieceRows;
    int64_t snapshotFrame = -1;
    struct Move {
        int64_t frame;
        int col, row;
        std::string direction;
    };
    std::vector<Move> moves;
};

struct SoakReport {
    int64_t framesRun = 0;
    bool violated = false;
    int64_t violationFrame = -1;
    std::string violation;
    std::vector<Action> actions;  // every action started, in order (skipped ones marked)
    std::vector<int64_t> countByKind;
    int levelsStarted = 0, wins = 0, losses = 0, sceneLoads = 0, relaunches = 0;
    double longestLock = 0;
    uint64_t digest = 0;  // of the game's counters frame by frame: equal runs, equal digests
    BoardRecord board;
};

SoakReport RunSoak(const SoakOptions& options);
// The same in a child process forked from this one, so what an earlier run left in the
// game's class-wide state cannot leak into this one; replays and shrinking use it.
SoakReport RunSoakInChild(const SoakOptions& options);

struct ShrinkResult {
    std::vector<int64_t> kept;  // indices of the actions still played
    SoakReport report;          // the failing replay with only those
    int replays = 0;
};
// Leaves out as many actions as it can while the run still breaks a rule of the same kind,
// within maxSeconds of replaying.
ShrinkResult Shrink(const SoakOptions& options, const SoakReport& failing, double maxSeconds);

// "3-7,12,40-41": the actions the shrunk run skips, for --skip.
std::string SkipList(const std::vector<int64_t>& kept, int64_t actionCount);
// Reads a --skip list; false on a malformed one.
bool ParseSkipList(const std::string& text, std::vector<std::pair<int64_t, int64_t>>& ranges);

// The scenario file of a failing run: header comments (seed, frame, rule, the command that
// replays it exactly, the actions played), then LEVEL, PIECES and the swaps of the level.
std::string ScenarioFile(const SoakOptions& options, const SoakReport& report, const std::string& skipList);

}  // namespace game::soak
