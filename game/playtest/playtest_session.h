#pragma once
// One playtest run: a level played by the bot from its start to its result on the real game
// scene, headless. The engine is one per process, so a process plays its runs one by one.
#include <cstdint>
#include <functional>
#include <string>

#include "game/playtest/playtest_bot.h"

namespace game {

// Where a run is played: the real game scene, or the rules core alone (core_playtest.h).
enum class PlaytestEngine { Scene, Core };

struct PlaytestOptions {
    std::string assetsRoot;  // folder with levels/, sprites/, config/
    BotKind bot = BotKind::Greedy;
    PlaytestEngine engine = PlaytestEngine::Scene;
    // How many swaps deep the lookahead bot looks: 1 or 2.
    int lookaheadDepth = 1;
    // Jump over frames in which nothing can change (see Engine::SetFastForward); the results
    // are the same as stepping every frame.
    bool fastForward = true;
    // A run that has not ended after this much game time is reported as stuck.
    double maxSeconds = 1800;
    // Called on the settled board just before each of the bot's swaps, when set: a way to change
    // what is only seen or heard in the middle of a run and check that the result stays.
    std::function<void()> beforeEachSwap;
};

struct PlaytestRun {
    int level = 0;
    uint64_t seed = 0;
    bool loaded = false;  // the level reached Playing
    bool won = false;
    bool stuck = false;  // the level never ended, or the board never settled
    int stars = 0;
    int score = 0;
    int moves = 0;           // swaps the bot made
    int movesLeft = 0;       // of a moves limit, when the run ended
    int64_t frames = 0;      // engine frames of the run, jumped ones included
    std::string endState;    // the state the run ended in
    std::string error;       // why the level did not load
    std::string finalBoard;  // the scenario report of the end: counters, cells and pieces
};

// Plays `level` once with the engine seeded by `seed`. The caller owns nothing afterwards:
// the engine is shut down before this returns.
PlaytestRun PlayLevelOnce(int level, uint64_t seed, const PlaytestOptions& options);

// The seed of run `run` of `level` under the base seed: the same numbers give the same run,
// whichever worker plays it.
uint64_t RunSeed(uint64_t baseSeed, int level, int run);

}  // namespace game
