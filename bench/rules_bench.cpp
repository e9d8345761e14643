// The rules core alone: whole playtest runs of level 109 (9 x 9, six colours, 30 moves) by the
// random and the lookahead bot, a level's setup and teardown, and one swap to the end of its
// cascade. The same runs on the game scene are in playtest_bench.cpp.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/playtest/core_playtest.h"
#include "game/rules/rules_core.h"

namespace {

std::string AssetsRoot() {
    namespace fs = std::filesystem;
    return (fs::canonical("/proc/self/exe").parent_path().parent_path() / "assets").string();
}

constexpr int kLevel = 109;

// Whole runs, level start to result, the end of a won level included. arg: the bot.
void BM_RulesPlaytest(benchmark::State& state) {
    game::PlaytestOptions options;
    options.assetsRoot = AssetsRoot();
    options.engine = game::PlaytestEngine::Core;
    options.bot = static_cast<game::BotKind>(state.range(0));
    int64_t moves = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        const game::PlaytestRun run = game::PlayLevelOnCore(kLevel, game::RunSeed(1, kLevel, static_cast<int>(seed++)),
                                                            options);
        if (!run.loaded || run.stuck) {
            state.SkipWithError("the run did not finish");
            break;
        }
        moves += run.moves;
    }
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
    state.counters["moves/run"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RulesPlaytest)
    ->ArgName("bot")
    ->Arg(static_cast<int>(game::BotKind::Random))
    ->Arg(static_cast<int>(game::BotKind::Greedy))
    ->Arg(static_cast<int>(game::BotKind::Lookahead))
    ->Unit(benchmark::kMillisecond);

game::LevelFields Level109() {
    // One run reads and caches the level; its fields are what Start is given.
    game::PlaytestOptions options;
    options.assetsRoot = AssetsRoot();
    game::PlayLevelOnCore(kLevel, 1, options);
    return game::CoreLevelFields(AssetsRoot(), kLevel);
}

// A level's board built and dealt (pieces without runs, the goal set up), then dropped.
void BM_RulesLevelSetup(benchmark::State& state) {
    const game::LevelFields fields = Level109();
    uint64_t seed = 1;
    for (auto _ : state) {
        auto core = std::make_unique<game::RulesCore>();
        benchmark::DoNotOptimize(core->Start(fields, {}, seed++));
        core.reset();
    }
}
BENCHMARK(BM_RulesLevelSetup)->Unit(benchmark::kMicrosecond);

// One legal swap played to the end of its cascade on a copy of a dealt board.
void BM_RulesSwap(benchmark::State& state) {
    const game::LevelFields fields = Level109();
    game::RulesCore dealt;
    dealt.Start(fields, {}, 3);
    std::vector<game::RulesMove> swaps;
    dealt.ListSwaps(swaps);
    if (swaps.empty()) {
        state.SkipWithError("no swap on the dealt board");
        return;
    }
    game::RulesCore copy;
    size_t i = 0;
    for (auto _ : state) {
        copy = dealt;
        benchmark::DoNotOptimize(copy.Swap(swaps[i++ % swaps.size()]));
    }
}
BENCHMARK(BM_RulesSwap)->Unit(benchmark::kMicrosecond);

}  // namespace
