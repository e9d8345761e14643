/*
 * Index and geometry queries over the waypoint list, measuring in x/y only. Callers must pass
 * valid waypoint indexes, since only the neighbours of a base index are clamped.
 */
#include "game/map/path.h"

#include <algorithm>

#include "game/map/spline_curve.h"

namespace game {

std::array<int, 4> Path::GetSplinePointIndexes(int baseInd, bool isForwardDirection) const {
    const int d = isForwardDirection ? 1 : -1;
    const int last = static_cast<int>(Waypoints.size()) - 1;
    // With five waypoints, base 3 forwards gives {2, 3, 4, 4} and base 1 backwards gives {2, 1, 0,
    // 0}. The inner max keeps the clamp range valid for an empty path.
    auto clamp = [last](int i) { return std::clamp(i, 0, std::max(last, 0)); };
    return {clamp(baseInd - d), baseInd, clamp(baseInd + d), clamp(baseInd + 2 * d)};
}

float Path::GetLength(int startInd) const {
    const int n = static_cast<int>(Waypoints.size());
    if (n == 0) return 0;
    engine::Vec2 a = Waypoints[static_cast<size_t>(startInd)]->position().xy();
    engine::Vec2 b = Waypoints[static_cast<size_t>((startInd + 1) % n)]->position().xy();
    return (b - a).Length();
}

std::vector<engine::Vec2> Path::GetDivededPoints(int index) const {
    std::vector<engine::Vec2> points;
    auto ids = GetSplinePointIndexes(index, true);
    auto at = [this](int i) { return Waypoints[static_cast<size_t>(i)]->position().xy(); };
    // Counting in integers guarantees 11 points, which repeated adding of 0.1 would not.
    for (int step = 0; step <= 10; ++step) {
        float t = 0.1f * static_cast<float>(step);
        points.push_back(SplineCurve::GetPoint(at(ids[0]), at(ids[1]), at(ids[2]), at(ids[3]), t));
    }
    return points;
}

int Path::IndexOf(const engine::Transform* waypoint) const {
    auto it = std::find(Waypoints.begin(), Waypoints.end(), waypoint);
    return it == Waypoints.end() ? -1 : static_cast<int>(it - Waypoints.begin());
}

}  // namespace game
