#pragma once
// A render that can stop between its steps: a coroutine that suspends at each `co_yield
// Step{}`. Where there is no other thread to render on (the browser), a caller resumes it a
// few steps at a time between frames; elsewhere Run() does it all at once. Either way the
// samples are the same. A render that nests another iterates it: `while (inner.Next())
// co_yield Step{};`.
#include <coroutine>
#include <exception>
#include <utility>

namespace game::synth {

struct Step {};

class SynthSteps {
public:
    struct promise_type {
        SynthSteps get_return_object() { return SynthSteps(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(Step) noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    SynthSteps() = default;
    SynthSteps(SynthSteps&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    SynthSteps& operator=(SynthSteps&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    SynthSteps(const SynthSteps&) = delete;
    SynthSteps& operator=(const SynthSteps&) = delete;
    ~SynthSteps() {
        if (handle_) handle_.destroy();
    }

    // Does the next step; false once the render is complete (and from then on).
    bool Next() {
        if (!handle_ || handle_.done()) return false;
        handle_.resume();
        return !handle_.done();
    }
    void Run() {
        while (Next()) {
        }
    }

private:
    explicit SynthSteps(Handle handle) : handle_(handle) {}
    Handle handle_;
};

}  // namespace game::synth
