// One headless frame of a busy scene: 1,000 active objects with a component each and 300
// running routines, half waiting a frame and half waiting seconds.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/null/headless_platform.h"

namespace {

using namespace engine;

class Spinner : public Component {
public:
    float angle = 0;
    void Update() override { angle += 1.0f; }
    Routine EveryFrame() {
        // Never returns, so the number of running routines holds steady while frames are timed.
        for (;;) co_await NextFrame();
    }
    Routine EveryHalfSecond() {
        for (;;) co_await Seconds(0.5f);
    }
};

void BM_HeadlessFrame(benchmark::State& state) {
    Log::SetEcho(false);
    HeadlessPlatform platform;
    Engine& engine = Engine::Get();
    engine.Init(platform, 1);
    engine.RegisterScene("bench", [] {});
    engine.LoadScene("bench");
    GameObject& root = GameObject::Create("Root");
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 1000; ++i) {
        // Every tenth item gets no parent, so 900 sit under Root and 100 do not.
        GameObject& o = GameObject::Create("Item", i % 10 == 0 ? nullptr : &root);
        spinners.push_back(&o.AddComponent<Spinner>());
    }
    for (int i = 0; i < 300; ++i) {
        Spinner* s = spinners[static_cast<size_t>(i)];
        // Only the first 300 spinners get a routine: 150 odd ones wait a frame, 150 even ones half
        // a second.
        s->StartRoutine(i % 2 ? s->EveryFrame() : s->EveryHalfSecond());
    }
    for (auto _ : state) engine.RunFrame();
    // Both counts are read before Shutdown, while the scene still exists.
    state.counters["objects"] = static_cast<double>(engine.ObjectCount());
    state.counters["routines"] = static_cast<double>(engine.Routines().RunningCount());
    // Runs while platform, a local that the engine was initialised with, is still alive.
    engine.Shutdown();
}
BENCHMARK(BM_HeadlessFrame);

}  // namespace
