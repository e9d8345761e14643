// The sounds are rendered at start-up, so their cost is paid on every launch.
#include <benchmark/benchmark.h>

#include "game/audio/synth/sound_roster.h"

namespace {

void BM_RenderSoundRoster(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::synth::RenderSoundRoster(1));
}
BENCHMARK(BM_RenderSoundRoster)->Unit(benchmark::kMillisecond);

void BM_RenderMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::synth::RenderMusic(1));
}
BENCHMARK(BM_RenderMusic)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
