// Whole-game figures of the headless game scene: start-up, an idle frame over a full board,
// and playtest speed (bot moves a second, swap to settled board, every rule and timed wait
// included) by board size and level length, stepping every frame or jumping quiet ones.
// The board's own searches and single moves are in board_bench.cpp.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/null/headless_platform.h"
#include "game/core/level_manager.h"
#include "game/core/level_reader.h"
#include "game/playtest/playtest_quiet.h"
#include "game/playtest/playtest_session.h"
#include "game/playtest/scenario_runner.h"
#include "game/scenes/scene_parts.h"

namespace {

std::string AssetsRoot() {
    namespace fs = std::filesystem;
    return (fs::canonical("/proc/self/exe").parent_path().parent_path() / "assets").string();
}

// The level played: past the first, whose tutorial hand waits on the player.
constexpr int kBenchLevel = 20;

// Level kBenchLevel becomes a plain score level of size x size cells, six colours, `moves`
// moves, whose one-star score cannot be reached: every run plays all its moves.
void ServeLevel(int size, int moves) {
    std::string text = fmt::format("MODE 0\nSIZE {0}/{0}\nLIMIT 0/{1}\nCOLOR LIMIT 6\nSTARS 900000/900001/900002\n",
                                   size, moves);
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) text += c + 1 < size ? "10 " : "10\n";
    }
    engine::Resources::SetRoot(AssetsRoot());
    const std::string levelPath = engine::Resources::PathOf(game::LevelResourcePath(kBenchLevel));
    engine::Resources::SetReader([levelPath, text](const std::string& path, size_t cap) {
        if (path == levelPath) return engine::LoadedFile::Of(text);
        return engine::ReadFileFromDisk(path, cap);
    });
}

// args: board size, moves of the level, fast-forward (0 or 1).
void BM_PlaytestRandomBot(benchmark::State& state) {
    engine::Log::SetEcho(false);
    ServeLevel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    game::PlaytestOptions options;
    options.assetsRoot = AssetsRoot();
    options.bot = game::BotKind::Random;
    options.fastForward = state.range(2) != 0;
    int64_t moves = 0, frames = 0;
    const int64_t skippedBefore = engine::Engine::Get().SkippedFrames();
    uint64_t seed = 1;
    for (auto _ : state) {
        game::PlaytestRun run = game::PlayLevelOnce(kBenchLevel, seed++, options);
        if (!run.loaded || run.stuck) {
            state.SkipWithError("the run did not finish");
            break;
        }
        moves += run.moves;
        frames += run.frames;
    }
    engine::Resources::SetReader(nullptr);
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
    state.counters["moves/run"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
    state.counters["frames/move"] = moves ? static_cast<double>(frames) / static_cast<double>(moves) : 0;
    const int64_t skipped = engine::Engine::Get().SkippedFrames() - skippedBefore;
    state.counters["jumped/move"] = moves ? static_cast<double>(skipped) / static_cast<double>(moves) : 0;
}
BENCHMARK(BM_PlaytestRandomBot)
    ->ArgNames({"size", "moves", "ff"})
    ->Args({5, 20, 1})
    ->Args({7, 20, 1})
    ->Args({9, 20, 1})
    ->Args({9, 40, 1})
    ->Args({9, 20, 0})
    ->Unit(benchmark::kMillisecond);

// The game scene built and its first frame run, with the map shown (headless: silent clips).
void BM_GameSceneStartup(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Resources::SetRoot(AssetsRoot());
    engine::HeadlessPlatform platform;
    engine::Engine& eng = engine::Engine::Get();
    for (auto _ : state) {
        eng.Init(platform, 1);
        eng.Store().OpenInMemory();
        game::RegisterGameScenes();
        eng.LoadScene("game");
        eng.RunFrame();
        benchmark::DoNotOptimize(game::LevelManager::THIS);
    }
    state.counters["objects"] = static_cast<double>(eng.ObjectCount());
    eng.Shutdown();
}
BENCHMARK(BM_GameSceneStartup)->Unit(benchmark::kMillisecond);

// One frame of a level in play with the board at rest: pieces breathing, the hint search and
// tip waiting on their seconds, the HUD refreshing. args: board size.
void BM_IdleGameFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    ServeLevel(static_cast<int>(state.range(0)), 30);
    engine::HeadlessPlatform platform;
    engine::Engine& eng = engine::Engine::Get();
    eng.Init(platform, 3);
    eng.SetFastForward(false);
    eng.Store().OpenInMemory();
    game::RegisterGameScenes();
    eng.LoadScene("game");
    eng.RunFrame();
    game::LevelManager& lm = *game::LevelManager::THIS;
    eng.Store().SetInt("OpenLevel", kBenchLevel);
    lm.SetGameStatus(game::GameState::PrepareGame);
    if (!eng.RunUntil([&] { return lm.gameStatus() == game::GameState::Playing && game::BoardSettled(); }, 30)) {
        state.SkipWithError("the level never settled in play");
        return;
    }
    for (auto _ : state) eng.RunFrame();
    state.counters["objects"] = static_cast<double>(eng.ObjectCount());
    state.counters["routines"] = static_cast<double>(eng.Routines().RunningCount());
    eng.Shutdown();
    engine::Resources::SetReader(nullptr);
}
BENCHMARK(BM_IdleGameFrame)->ArgName("size")->Arg(5)->Arg(7)->Arg(9)->Unit(benchmark::kMicrosecond);

}  // namespace
