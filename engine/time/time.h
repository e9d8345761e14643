#pragma once
// The engine clock. Scaled time stops while timeScale is 0 (pause); unscaled time does not.
#include <cstdint>

namespace engine {

class Time {
public:
    static double time() { return time_; }
    static float deltaTime() { return deltaTime_; }
    static double unscaledTime() { return unscaledTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static constexpr float fixedDeltaTime = 0.02f;
    static int64_t frameCount() { return frameCount_; }
    static int64_t fixedStepCount() { return fixedStepCount_; }
    // True while fixed steps run, so Time::deltaTime() reads the fixed step there.
    static bool inFixedStep() { return inFixedStep_; }

private:
    friend class Engine;
    static void Reset();
    static inline double time_ = 0;
    static inline float deltaTime_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float timeScale_ = 1;
    static inline int64_t frameCount_ = 0;
    static inline int64_t fixedStepCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
