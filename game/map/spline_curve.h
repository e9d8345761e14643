#pragma once
// One uniform Catmull-Rom segment: it runs from the second control point (t = 0) to the
// third (t = 1); the first and fourth only shape the tangents.
#include <array>

#include "engine/core/math.h"

namespace game {

class SplineCurve {
public:
    void ApplyPoints(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, engine::Vec2 p4);
    engine::Vec2 GetPoint(float t) const;
    static engine::Vec2 GetPoint(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d, float t);
    const std::array<engine::Vec2, 4>& Points() const { return points_; }

private:
    std::array<engine::Vec2, 4> points_{};
};

}  // namespace game
