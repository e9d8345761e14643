/*
 * Returns the engine clock's static state to zero, running at normal speed.
 */
#include "engine/time/time.h"

namespace engine {

void Time::Reset() {
    time_ = 0;
    deltaTime_ = 0;
    unscaledTime_ = 0;
    unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
    fixedStepCount_ = 0;
    inFixedStep_ = false;
}

}  // namespace engine
