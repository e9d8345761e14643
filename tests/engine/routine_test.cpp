/*
 * Steps the engine frame by frame and checks when coroutines resume, when lifecycle callbacks run
 * and when destroyed objects disappear. A test component appends its calls to one shared trace,
 * and its coroutines either append there too or bump counters that live in the test body. The
 * fixture empties the trace at set-up, so an expected list holds just that test's calls. Routines
 * run on their own only up to the first wait; after that the test has to call RunFrame or
 * RunFrames before it compares.
 */
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> gTrace;

class Tracer : public Component {
public:
    explicit Tracer(std::string l) : label(std::move(l)) {}
    std::string label;
    void Awake() override { gTrace.push_back(label + ".Awake"); }
    void OnEnable() override { gTrace.push_back(label + ".OnEnable"); }
    void Start() override { gTrace.push_back(label + ".Start"); }
    void FixedUpdate() override {
        if (traceFixed) gTrace.push_back(label + ".FixedUpdate");
    }
    void Update() override {
        if (traceUpdate) gTrace.push_back(label + ".Update");
    }
    void LateUpdate() override {
        if (traceUpdate) gTrace.push_back(label + ".LateUpdate");
    }
    void OnDisable() override { gTrace.push_back(label + ".OnDisable"); }
    void OnDestroy() override { gTrace.push_back(label + ".OnDestroy"); }
    // Per-frame calls are traced on request, so a lifecycle test can compare a whole list without
    // entries for the frames it ran.
    bool traceUpdate = false;
    bool traceFixed = false;

    // The string is taken by value because the coroutine outlives the call that started it; a
    // reference to the temporary argument would dangle after the first wait.
    Routine Waits(std::string kind) {
        if (kind == "frame") co_await NextFrame();
        if (kind == "fixed") co_await FixedStep();
        if (kind == "end") co_await EndOfFrame();
        gTrace.push_back("routine." + kind);
    }
    // Never returns, so it stops when the engine drops it. The counter is written through a raw
    // pointer after each wait and must outlive the routine.
    Routine Ticks(float seconds, bool real, int* count) {
        for (;;) {
            if (real) co_await RealSeconds(seconds);
            else co_await Seconds(seconds);
            ++*count;
        }
    }
    // Counts once on each side of the wait, which shows a test how far it got: 1 when suspended, 2
    // when finished.
    Routine Child(int* steps) {
        ++*steps;
        co_await NextFrame();
        ++*steps;
    }
    Routine Parent(int* steps, bool* after) {
        co_await Child(steps);
        *after = true;
    }
};

class RoutineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gTrace.clear();
    }
    Tracer& MakeTracer(const std::string& label) {
        auto& o = GameObject::Create(label);
        return o.AddComponent<Tracer>(label);
    }
};

TEST_F(RoutineTest, FrameOrderPutsEachWaitAtItsPhase) {
    Tracer& t = MakeTracer("a");
    // Awake, OnEnable and Start happen by the end of this frame; clearing the trace afterwards
    // leaves just the per-frame calls to compare.
    eng().RunFrame();
    gTrace.clear();
    t.traceUpdate = true;
    t.traceFixed = true;
    // Started in the order end, frame, fixed, which is not the expected order, so starting order
    // alone cannot make the test pass.
    t.StartRoutine(t.Waits("end"));
    t.StartRoutine(t.Waits("frame"));
    t.StartRoutine(t.Waits("fixed"));
    eng().RunFrame(0.02);
    EXPECT_EQ(gTrace, (std::vector<std::string>{"a.FixedUpdate", "routine.fixed", "a.Update", "routine.frame",
                                                "a.LateUpdate", "routine.end"}));
}

TEST_F(RoutineTest, LifecycleRunsAwakeEnableStartOnceAndTearsDownOnDestroy) {
    Tracer& t = MakeTracer("a");
    (void)t;
    eng().RunFrame();
    eng().RunFrame();
    GameObject::Destroy(GameObject::Find("a"));
    // The three entries are Awake, OnEnable and Start: two frames have run, Start came once, and
    // no teardown call has been traced.
    EXPECT_EQ(gTrace.size(), 3u) << "a destroy outside a frame waits for the end of the next one";
    eng().RunFrame();
    EXPECT_EQ(gTrace, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsButNotRealOnes) {
    Tracer& t = MakeTracer("a");
    int scaled = 0, real = 0;
    t.StartRoutine(t.Ticks(0.5f, false, &scaled));
    t.StartRoutine(t.Ticks(0.5f, true, &real));
    // Half-second ticks give two in one second. At scale 0 the real counter goes on to 4 while the
    // scaled one stays at 2, then picks up again to reach 4.
    eng().RunFrames(60);  // one second
    EXPECT_EQ(scaled, 2);
    EXPECT_EQ(real, 2);
    Time::SetTimeScale(0);
    eng().RunFrames(60);
    EXPECT_EQ(scaled, 2);
    EXPECT_EQ(real, 4);
    Time::SetTimeScale(1);
    eng().RunFrames(60);
    EXPECT_EQ(scaled, 4);
}

TEST_F(RoutineTest, RoutineEndsWithItsObjectDestroyedOrSwitchedOff) {
    Tracer& a = MakeTracer("a");
    Tracer& b = MakeTracer("b");
    int countA = 0, countB = 0;
    // A wait of zero seconds must still suspend, or the endless loop would never give control back
    // to StartRoutine.
    a.StartRoutine(a.Ticks(0, false, &countA));
    b.StartRoutine(b.Ticks(0, false, &countB));
    eng().RunFrames(3);
    GameObject::Destroy(&a.gameObject());
    b.gameObject().SetActive(false);
    eng().RunFrames(3);
    // Taken a few frames after the switch-off, so a last tick in the frame that ended the routines
    // would not matter.
    int frozenA = countA, frozenB = countB;
    b.gameObject().SetActive(true);  // switching back on does not revive it
    eng().RunFrames(3);
    EXPECT_EQ(countA, frozenA);
    EXPECT_EQ(countB, frozenB);
    EXPECT_EQ(eng().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, NestedRoutineIsAwaitedToItsEnd) {
    Tracer& t = MakeTracer("a");
    int steps = 0;
    bool after = false;
    t.StartRoutine(t.Parent(&steps, &after));
    // StartRoutine runs the body at once, through the nested call, up to the child's first wait.
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(after);
    eng().RunFrame();
    // One frame finishes the child and also resumes the parent; the hand-over costs no extra
    // frame.
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(after);
}

TEST_F(RoutineTest, DestroyAfterDelayWaitsScaledTime) {
    auto& o = GameObject::Create("fx");
    GameObject::Destroy(&o, 0.5f);
    // 29 frames of 1/60 s make about 0.483 s and 31 make about 0.517 s. The thirtieth is left
    // unchecked because rounding could put it on either side of 0.5.
    eng().RunFrames(29);
    EXPECT_NE(GameObject::Find("fx"), nullptr);
    eng().RunFrames(2);
    EXPECT_EQ(GameObject::Find("fx"), nullptr);
}

TEST_F(RoutineTest, DestroyedObjectStaysReachableUntilFrameEnds) {
    auto& o = GameObject::Create("piece");
    auto handle = o.ref();
    struct Killer : Component {
        Ref<GameObject> victim;
        bool seenAfterDestroy = false;
        void Update() override {
            // Once the handle is empty the check is skipped, so a later frame could not overwrite
            // the recorded result.
            if (!victim) return;
            GameObject::Destroy(victim.get());
            seenAfterDestroy = static_cast<bool>(victim);
        }
    };
    auto& k = GameObject::Create("killer").AddComponent<Killer>();
    k.victim = handle;
    eng().RunFrame();
    EXPECT_TRUE(k.seenAfterDestroy);
    EXPECT_FALSE(handle);
}

// The engine frees destroyed objects in batches; to everything else they are gone at the end
// of the frame that destroyed them, however many go and whenever the memory is reclaimed.
TEST_F(RoutineTest, DestroyedObjectsAreGoneAtFrameEndWhateverTheBatch) {
    struct Ticker : Component {
        int* ticks = nullptr;
        void Update() override { ++*ticks; }
    };
    int ticks = 0;
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Ticker>> tickers;
    for (int i = 0; i < 600; ++i) {
        auto& o = GameObject::Create("o");
        auto& t = o.AddComponent<Ticker>();
        t.ticks = &ticks;
        objects.push_back(o.ref());
        tickers.push_back(t.Self<Ticker>());
    }
    eng().RunFrame();
    // Counts are compared with this base, so objects the test did not create do not disturb them.
    const size_t base = eng().ObjectCount();
    for (int round = 0; round < 6; ++round) {
        // Destroy a hundred more each frame; the survivors keep ticking.
        for (int i = round * 100; i < round * 100 + 100; ++i)
            GameObject::Destroy(objects[static_cast<size_t>(i)].get());
        ticks = 0;
        eng().RunFrame();
        const int alive = 600 - (round + 1) * 100;
        // In round 0, 500 survive and 600 tick in the frame of the destroy; the frame after it
        // must give exactly 500.
        EXPECT_EQ(ticks, alive + 100) << "the doomed still get this frame's calls";
        int visited = 0;
        eng().ForEachObject([&](GameObject&) { ++visited; });
        EXPECT_EQ(eng().ObjectCount(), base - static_cast<size_t>((round + 1) * 100));
        EXPECT_EQ(static_cast<size_t>(visited), eng().ObjectCount());
        for (int i = 0; i < 600; ++i) {
            const bool gone = i < (round + 1) * 100;
            ASSERT_EQ(static_cast<bool>(objects[static_cast<size_t>(i)]), !gone) << i;
            ASSERT_EQ(static_cast<bool>(tickers[static_cast<size_t>(i)]), !gone) << i;
        }
        ticks = 0;
        eng().RunFrame();
        EXPECT_EQ(ticks, alive);
    }
}

}  // namespace
