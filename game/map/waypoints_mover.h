#pragma once
// Walks its object (the map avatar) along a Path from one waypoint to another, one waypoint
// at a time, then runs an arrival action once.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "game/map/spline_curve.h"

namespace game {

class Path;

class WaypointsMover : public engine::Component {
public:
    Path* path = nullptr;  // the `Path` walked
    float Speed = 4;       // world units per second, above 0

    // Walks from waypoint `from` to waypoint `to` (both on the path) and then runs
    // finishedAction. Ignored, action and all, while a walk is running; a walk to the same
    // waypoint finishes inside this call.
    void Move(engine::Transform* from, engine::Transform* to, std::function<void()> finishedAction);
    bool IsRunning() const { return _isRunning; }
    const SplineCurve& Curve() const { return _splineCurve; }
    int NextIndex() const { return _nextInd; }

protected:
    void Start() override;
    void Update() override;

private:
    void TakeNextWaypoint();
    void ComputeCurveSegment();
    // The frame's walking time: the scaled frame time, faster with reduced motion.
    static float WalkSeconds();
    void StraightStep();
    void CurvedStep();

    int _nextInd = 0;
    int _finishInd = 0;
    std::function<void()> _finishedAction;
    SplineCurve _splineCurve;
    float _splineT = 0;
    float _partTime = 1;
    bool _isRunning = false;
    bool _isForwardDirection = true;
};

}  // namespace game
