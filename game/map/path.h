#pragma once
// The avatar's road on the map: waypoints in walking order, walked in straight lines or along
// a Catmull-Rom curve through them.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace game {

class Path : public engine::Component {
public:
    std::vector<engine::Transform*> Waypoints;
    bool IsCurved = false;
    engine::Color GizmosColor = engine::Color::White();
    float GizmosRadius = 10;

    // Control point indexes of the curve segment leaving waypoint baseInd in the walking
    // direction; the neighbours are clamped to the path's ends, baseInd itself is not.
    std::array<int, 4> GetSplinePointIndexes(int baseInd, bool isForwardDirection) const;
    // Straight x/y distance from waypoint startInd to the next one (wrapping at the end).
    float GetLength(int startInd) const;
    // The 11 points of the curve leaving waypoint index, at t = 0, 0.1, ... 1 (design drawing).
    std::vector<engine::Vec2> GetDivededPoints(int index) const;
    // Index of a waypoint transform, -1 when it is not on the path.
    int IndexOf(const engine::Transform* waypoint) const;
};

// Same fields and operations as Path under its own component type.
class PathMap : public Path {};

}  // namespace game
