#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"

namespace {
namespace fs = std::filesystem;

// What a profile change costs: a handful of counters rewritten and committed with full syncs.
// The argument is how many keys changed since the last save.
void BM_KeyValueStoreSaveDirtyKeys(benchmark::State& state) {
    const int changed = static_cast<int>(state.range(0));
    engine::Log::SetEcho(false);
    fs::path dir = fs::temp_directory_path() / ("orchardia-store-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    engine::KeyValueStore store;
    if (!store.Open((dir / "player.db").string())) {
        state.SkipWithError("the store file could not be opened");
        return;
    }
    for (int i = 0; i < 200; ++i) store.SetInt("Score" + std::to_string(i), i);
    store.Save();

    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int i = 0; i < changed; ++i) {
            if (i % 2) {
                store.SetInt("Score" + std::to_string(i * 7), round);
            } else {
                store.SetString("Key" + std::to_string(i), std::to_string(round));
            }
        }
        state.ResumeTiming();
        if (!store.Save()) state.SkipWithError("Save failed");
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_KeyValueStoreSaveDirtyKeys)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
