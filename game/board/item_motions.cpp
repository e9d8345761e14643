/*
 * Moves pieces one fixed step at a time and foretells how many coming steps won't finish a move.
 * Step and QuietSteps must use the same formula, or a fast-forward would jump past an arrival.
 */
#include "game/board/item_motions.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "game/board/item.h"

namespace game {

// The growing speed multiplies the whole elapsed time. Over 5 units with 0.02 s steps, step 18
// reaches 0.36 * 13.6 / 5 = 0.98 and step 19 arrives.
bool FallMotion::Step(double time) {
    speed_ += 0.2f;
    const float fraction = Fraction(time, speed_);
    item_.transform().localPosition = engine::Vec3::Lerp(start_, Item::CellPosition(target_), std::min(fraction, 1.0f));
    return fraction >= 1;
}

int FallMotion::QuietSteps(const double* times, int count) const {
    // A copy, so that looking ahead doesn't speed up the real fall.
    float speed = speed_;
    for (int k = 0; k < count; ++k) {
        speed += 0.2f;
        if (Fraction(times[k], speed) >= 1) return k;
    }
    return count;
}

// Times 5 makes 0.2 s the full slide: 0.1 s gives 0.5.
float ExchangeMotion::Progress(double time) const { return std::min(1.0f, static_cast<float>(time - startTime_) * 5); }

bool ExchangeMotion::Step(double time) {
    const float t = Progress(time);
    // Slow at both ends: t 0.25 gives about 0.16, and 0.5 gives 0.5.
    const float e = t * t * (3 - 2 * t);
    item_.transform().localPosition = engine::Vec3::Lerp(myFrom_, myTo_, e);
    if (Item* p = partner_.get()) p->transform().localPosition = engine::Vec3::Lerp(otherFrom_, otherTo_, e);
    return t >= 1;
}

int ExchangeMotion::QuietSteps(const double* times, int count) const {
    for (int k = 0; k < count; ++k) {
        if (Progress(times[k]) >= 1) return k;
    }
    return count;
}

}  // namespace game
