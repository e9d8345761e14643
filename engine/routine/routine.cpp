/*
 * Most awaiters here only write into the suspending coroutine's promise what it waits for and the
 * clock reading at that moment; the scheduler's passes read those fields later and resume it.
 * Awaiting a Routine works differently: the child goes to the scheduler, which runs its first step
 * at once. A Routine owns its coroutine frame and destroys it unless Release has passed it on.
 */
#include "engine/routine/routine.h"

#include <cstdio>
#include <exception>

#include "engine/core/engine.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/time/time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    std::fprintf(stderr, "fatal: exception escaped a routine\n");
    std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::NestedAwaiter::await_suspend(Handle parent) {
    auto& promise = parent.promise();
    // The child may finish within this call; returning false then lets the parent continue without
    // suspending.
    bool running = Engine::Get().Routines().StartNested(std::move(child), promise.task, promise.child);
    if (!running) return false;
    promise.wait = WaitKind::Child;
    return true;
}

void Seconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = WaitKind::ScaledSeconds;
    p.until = Time::time() + seconds;
    // The frame number holds even Seconds(0) back until a later frame.
    p.frame = Time::frameCount();
}

void RealSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = WaitKind::RealSeconds;
    p.until = Time::unscaledTime() + seconds;
    p.frame = Time::frameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = WaitKind::NextFrame;
    p.frame = Time::frameCount();
}

void FixedStep::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = WaitKind::FixedStep;
    p.fixedStep = Time::fixedStepCount();
}

void EachFixedStep::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = WaitKind::FixedWork;
    p.work = &work;
    p.fixedStep = Time::fixedStepCount();
}

void FixedStepUntil::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = WaitKind::FixedWork;
    // The awaiter is itself the work and lives in the suspended coroutine's frame, so the pointer
    // holds until the routine resumes.
    p.work = this;
    p.fixedStep = Time::fixedStepCount();
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = WaitKind::EndOfFrame;
    p.frame = Time::frameCount();
}

void Until::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = WaitKind::Until;
    p.predicate = std::move(predicate);
    p.frame = Time::frameCount();
}

}  // namespace engine
