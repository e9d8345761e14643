#pragma once
// Timed routines: C++20 coroutines that a component starts and the engine resumes.
//
//   Routine Fall() {
//       co_await Seconds(0.2f);      // scaled time: held while the game is paused
//       co_await NextFrame();
//       co_await Until([&] { return landed; });
//       co_await OtherRoutine();     // runs it nested and waits for its end
//       co_await EachFixedStep(fall); // fall.Step(time) every fixed step until it says done
//   }
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, FixedStep, EndOfFrame, Until, Child, FixedWork };

// Work a routine hands to the engine to do once per fixed step, at the step's place among the
// routines, until it is finished: `co_await EachFixedStep(work)` is
// `do co_await FixedStep(); while (!work.Step(Time::time()));`, but the headless fast-forward
// can look ahead. A piece sliding to its cell is the typical work.
class FixedStepWork {
public:
    virtual ~FixedStepWork() = default;
    // One fixed step at scaled time `time`; true when the work is finished (the routine goes on).
    virtual bool Step(double time) = 0;
    // How many of the coming fixed steps, at these times, end without finishing and change
    // only what nothing else reads before the work ends or the next frame that runs (where a
    // piece is drawn, say). Those steps may then be done in a row while frames are jumped.
    virtual int QuietSteps(const double* times, int count) const {
        (void)times;
        (void)count;
        return 0;
    }
};

struct RoutineState {
    bool done = false;
    bool stopRequested = false;
};

struct RoutineTask;

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;
        int64_t frame = 0;
        int64_t fixedStep = 0;
        std::function<bool()> predicate;
        std::shared_ptr<RoutineState> child;
        FixedStepWork* work = nullptr;
        RoutineTask* task = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }
    bool Valid() const { return static_cast<bool>(handle_); }

    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    Handle handle_ = nullptr;
};

struct Routine::NestedAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.Valid(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};

inline Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this)}; }

// A handle to a started routine; it can tell whether the routine still runs and stop it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool Running() const {
        auto s = state_.lock();
        return s && !s->done && !s->stopRequested;
    }
    void Stop() {
        if (auto s = state_.lock()) s->stopRequested = true;
    }

private:
    std::weak_ptr<RoutineState> state_;
};

struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct RealSeconds {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct FixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EachFixedStep {
    FixedStepWork& work;  // lives in the awaiting routine's frame
    explicit EachFixedStep(FixedStepWork& w) : work(w) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the condition holds, checked at every fixed step (not at all when it already
// holds): `while (!condition()) co_await FixedStep();`. The condition must not read the
// clock: it may change only through what components and routines do, so frames that the
// fast-forward finds quiet cannot make it true.
class FixedStepUntil : public FixedStepWork {
public:
    explicit FixedStepUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool await_ready() const { return condition_(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
    bool Step(double) override { return condition_(); }
    // It may already hold (made true since the last step): then the next step must run.
    int QuietSteps(const double*, int count) const override { return condition_() ? 0 : count; }

private:
    std::function<bool()> condition_;
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace engine
