#pragma once
// Easing curves for tweens, t in [0, 1].

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
    InBack,
    OutBounce,
    OutElastic,
    InOutSine
};

float Evaluate(Ease ease, float t);

}  // namespace engine
