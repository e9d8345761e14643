// The headless fast-forward: jumps over frames in which nothing can change, advancing the
// clock and counters exactly as RunFrame would, so waits resume in the same frame.
#include <algorithm>
#include <limits>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/time/time.h"

namespace engine {

int Engine::SkipQuietFrames(int maxFrames, double frameSeconds, double stopAt) {
    if (!fastForward_ || inFrame_ || renderEveryFrame_ || maxFrames <= 0 || !platform_ || !platform_->Headless())
        return 0;
    if (!pendingScene_.empty() || !destroyQueue_.empty() || !pendingEvents_.empty() || batchDepth_ > 0 ||
        lastFrameHadEvents_ || platform_->EventsPending() || !Input::Quiet()) {
        return 0;
    }
    // The UI event system's hook reads only the pointer, which is quiet; any other hook may
    // do anything.
    if (preUpdateHooks_.size() > 1) return 0;
    double scaledUntil = std::numeric_limits<double>::infinity();
    double realUntil = scaledUntil;
    std::vector<Routine::promise_type*> works;
    if (!routines_.OnlyTimedWaits(scaledUntil, realUntil, &works)) return 0;
    for (const DelayedDestroy& d : delayedDestroys_) {
        if (d.object) scaledUntil = std::min(scaledUntil, d.at - 2e-9);
    }

    const float dt = static_cast<float>(frameSeconds);
    const double scaledStep = frameSeconds * Time::timeScale_;
    const float scaledDt = static_cast<float>(scaledStep);
    // Components first: they bound the jump cheaply, so the clock's walk below stays short
    // when no routine waits on the clock.
    int bound = maxFrames;
    // Every component that would get per-frame calls must let the frames go by. Only the
    // phase lists can hold one: the others have started and do nothing per frame.
    for (const auto& list : phaseLists_) {
        for (Component* c : list) {
            if (c->destroyed_ || !c->awoken_ || !c->enabled_ || !c->owner_->activeInHierarchy()) continue;
            if (!c->started_) return 0;
            bound = std::min(bound, c->QuietFrames(bound, scaledDt, dt));
            if (bound == 0) return 0;
        }
    }

    // Frames the clock allows: stop before the first frame whose advance makes a wait due.
    int frames = 0;
    {
        double time = Time::time_, unscaled = Time::unscaledTime_;
        while (frames < bound && unscaled < stopAt) {
            unscaled += frameSeconds;
            time += scaledStep;
            if (time >= scaledUntil - 1e-9 || unscaled >= realUntil - 1e-9) break;
            ++frames;
        }
    }
    if (frames == 0) return 0;
    if (tweens_->Count() > 0) {
        frames = tweens_->QuietFrames(frames, scaledDt, dt);
        if (frames == 0) return 0;
    }

    // The fixed steps those frames hold, at the times RunFrame would give them; routines
    // doing work each fixed step must let every one of them go by without finishing.
    std::vector<double> stepTimes;
    if (!works.empty()) {
        const double fixedStep = Time::fixedDeltaTime;
        double accumulator = fixedAccumulator_, time = Time::time_;
        std::vector<int> stepsAfterFrame;  // fixed steps held by the first k + 1 frames
        for (int k = 0; k < frames; ++k) {
            accumulator += scaledStep;
            int steps = 0;
            while (accumulator + 1e-9 >= fixedStep && steps < 8) {
                accumulator -= fixedStep;
                ++steps;
                stepTimes.push_back(time + fixedStep * steps);
            }
            if (steps == 8) accumulator = 0;
            time += scaledStep;
            stepsAfterFrame.push_back(static_cast<int>(stepTimes.size()));
        }
        int quiet = static_cast<int>(stepTimes.size());
        for (Routine::promise_type* p : works) {
            quiet = std::min(quiet, p->work->QuietSteps(stepTimes.data(), quiet));
            if (quiet == 0) break;
        }
        // Keep the whole frames whose steps are all quiet.
        int allowed = 0;
        while (allowed < frames && stepsAfterFrame[static_cast<size_t>(allowed)] <= quiet) ++allowed;
        frames = allowed;
        if (frames == 0) return 0;
    }

    for (int k = 0; k < frames; ++k) {
        Time::frameCount_ += 1;
        Time::unscaledDeltaTime_ = dt;
        Time::unscaledTime_ += frameSeconds;
        Time::deltaTime_ = scaledDt;
        fixedAccumulator_ += scaledStep;
        int steps = 0;
        const double fixedStep = Time::fixedDeltaTime;
        while (fixedAccumulator_ + 1e-9 >= fixedStep && steps < 8) {
            fixedAccumulator_ -= fixedStep;
            ++steps;
            Time::fixedStepCount_ += 1;
            // In routine order, as the step's pass would; none finishes (QuietSteps said so).
            for (Routine::promise_type* p : works) {
                p->work->Step(Time::time_ + fixedStep * steps);
                p->fixedStep = Time::fixedStepCount_;
            }
        }
        if (steps == 8) fixedAccumulator_ = 0;
        Time::time_ += scaledStep;
    }
    if (tweens_->Count() > 0) tweens_->SkipFrames(frames, scaledDt, dt);
    // Each component catches up once, from the first phase list that holds it.
    auto inList = [](const Component* c, unsigned char bit) { return !((c->emptyCalls_ & bit) && c->started_); };
    const unsigned char bits[3] = {Component::kEmptyFixedUpdate, Component::kEmptyUpdate, Component::kEmptyLateUpdate};
    const int order[3] = {kUpdatePhase, kLatePhase, kFixedPhase};
    for (int n = 0; n < 3; ++n) {
        for (Component* c : phaseLists_[order[n]]) {
            if (c->destroyed_ || !c->awoken_ || !c->enabled_ || !c->owner_->activeInHierarchy()) continue;
            bool earlier = false;
            for (int m = 0; m < n; ++m) earlier = earlier || inList(c, bits[order[m]]);
            if (!earlier) c->SkipFrames(frames, scaledDt, dt);
        }
    }
    skippedFrames_ += frames;
    return frames;
}

}  // namespace engine
