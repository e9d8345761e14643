/*
 * Moves an object between neighbouring waypoints, either straight at a set speed or along a spline
 * segment in that segment's share of time. Move sets the start and finish indexes and takes the
 * first step itself; from then on Update runs the straight or curved step each frame. Each arrival
 * goes through TakeNextWaypoint, which advances the index or ends the walk and runs the stored
 * action.
 */
#include "game/map/waypoints_mover.h"

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "game/map/path.h"
#include "game/profile/motion_settings.h"

namespace game {

using engine::Vec3;

void WaypointsMover::Start() {
    if (path && path->IsCurved && !path->Waypoints.empty()) ComputeCurveSegment();
}

void WaypointsMover::Move(engine::Transform* from, engine::Transform* to, std::function<void()> finishedAction) {
    if (_isRunning || !path) return;
    const int fromInd = path->IndexOf(from);
    const int toInd = path->IndexOf(to);
    if (fromInd < 0 || toInd < 0) return;
    _finishedAction = std::move(finishedAction);
    _nextInd = fromInd;
    _finishInd = toInd;
    _isForwardDirection = _finishInd > _nextInd;
    transform().SetPosition(from->position());
    _isRunning = true;
    TakeNextWaypoint();
}

void WaypointsMover::TakeNextWaypoint() {
    if (_nextInd == _finishInd) {
        // Cleared before the action runs, because Move ignores calls while it is set.
        _isRunning = false;
        // Moved out first: the action may start the next walk.
        auto action = std::move(_finishedAction);
        _finishedAction = nullptr;
        if (action) action();
    } else {
        _nextInd += _isForwardDirection ? 1 : -1;
    }
    if (path->IsCurved) ComputeCurveSegment();
}

void WaypointsMover::ComputeCurveSegment() {
    const int n = static_cast<int>(path->Waypoints.size());
    if (n == 0) return;
    const int d = _isForwardDirection ? 1 : -1;
    // The waypoint being left, wrapped into 0..n-1. C++ % keeps the sign, so with n = 5, going
    // forward to 0, -1 becomes 4.
    const int base = ((_nextInd - d) % n + n) % n;
    auto ids = path->GetSplinePointIndexes(base, _isForwardDirection);
    auto at = [this](int i) { return path->Waypoints[static_cast<size_t>(i)]->position().xy(); };
    _splineCurve.ApplyPoints(at(ids[0]), at(ids[1]), at(ids[2]), at(ids[3]));
    // Both directions share one length per segment: 2 to 3 and 3 to 2 both read index 2.
    const int s = _isForwardDirection ? ((_nextInd - 1) % n + n) % n : _nextInd;
    _partTime = path->GetLength(s) / Speed;
}

float WaypointsMover::WalkSeconds() {
    // Reduced motion: the avatar still walks the path, in a quarter of the time.
    return engine::Time::deltaTime() * (ReducedMotion() ? 4.0f : 1.0f);
}

void WaypointsMover::Update() {
    if (!_isRunning || !path) return;
    if (path->IsCurved) {
        CurvedStep();
    } else {
        StraightStep();
    }
}

void WaypointsMover::StraightStep() {
    Vec3 target = path->Waypoints[static_cast<size_t>(_nextInd)]->position();
    Vec3 here = transform().position();
    Vec3 toTarget = target - here;
    float distance = toTarget.Length();
    float stepLength = Speed * WalkSeconds();
    // A target within one step is landed on exactly, so the object never overshoots and turns
    // back.
    if (distance > stepLength) {
        transform().SetPosition(here + toTarget * (stepLength / distance));
    } else {
        transform().SetPosition(target);
        TakeNextWaypoint();
    }
}

void WaypointsMover::CurvedStep() {
    // A zero-length segment (two waypoints on one spot) is passed at once.
    _splineT += _partTime > 0 ? WalkSeconds() / _partTime : 2.0f;
    if (_splineT > 1) {
        _splineT = 0;
        TakeNextWaypoint();
        return;
    }
    engine::Vec2 p = _splineCurve.GetPoint(_splineT);
    transform().SetPosition(Vec3(p.x, p.y, 0));
}

}  // namespace game
