/*
 * Evaluates a curve segment from four stored control points; the member form only passes them to
 * the static cubic.
 */
#include "game/map/spline_curve.h"

namespace game {

using engine::Vec2;

void SplineCurve::ApplyPoints(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4) { points_ = {p1, p2, p3, p4}; }

Vec2 SplineCurve::GetPoint(float t) const { return GetPoint(points_[0], points_[1], points_[2], points_[3], t); }

Vec2 SplineCurve::GetPoint(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    // At t = 1 the weights of a, b and d cancel, leaving c * 2.
    Vec2 r = b * 2.0f + (c - a) * t + (a * 2.0f - b * 5.0f + c * 4.0f - d) * t2 +
             (a * -1.0f + b * 3.0f - c * 3.0f + d) * t3;
    return r * 0.5f;
}

}  // namespace game
