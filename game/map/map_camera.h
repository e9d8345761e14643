#pragma once
// Drags the map with one finger (or the mouse), keeps gliding after release and never shows
// anything outside Bounds. The mouse wheel scrolls the map too.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

struct MapBounds {
    engine::Vec2 center;
    engine::Vec2 size;
    engine::Vec2 min() const { return center - size * 0.5f; }
    engine::Vec2 max() const { return center + size * 0.5f; }
};

class MapCamera : public engine::Component {
public:
    // The camera moved; when unset, the main camera at the time the map camera wakes.
    engine::Camera* Camera = nullptr;
    MapBounds Bounds;
    // On a screen wider than Bounds the bounds widen to the view, centred, so the road stays in
    // the middle with the orchard either side (off: the view's right edge sits on the bounds').
    bool WidenToView = false;
    // World units one wheel step scrolls.
    float WheelStep = 0.8f;

    // Moves the camera to p clamped by ApplyBounds, keeping its depth.
    void SetPosition(engine::Vec2 p);
    // The camera position nearest p whose view stays inside Bounds; when Bounds is smaller
    // than the view the view's top and right edges sit on the bounds' edges.
    engine::Vec2 ApplyBounds(engine::Vec2 p) const;
    // The world size the real screen shows through the camera.
    engine::Vec2 ViewSize() const;
    // One drag step between two screen positions (canvas pixels): the map point under the
    // finger stays under it. Nothing happens while the pointer is over a widget.
    void MoveCamera(engine::Vec2 prevPosition, engine::Vec2 curPosition);

    engine::Vec2 deltaV;
    bool touched = false;

protected:
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool BindCamera();
    void OnPointer(int phase, engine::Vec2 position);

    engine::Vec2 _prevPosition;
    engine::Transform* _transform = nullptr;
};

}  // namespace game
