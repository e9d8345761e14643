#pragma once
// An orthographic camera: orthographicSize is half the visible height in world units.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.1f, 0.14f, 0.08f, 1};

    // The camera everything is seen through: the first enabled camera on an object tagged
    // "MainCamera", or else the first enabled camera.
    static Camera* main();

    // Canvas pixels (origin top-left) to world, and back.
    Vec3 ScreenToWorldPoint(Vec2 canvasPixels) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    // Canvas pixels per world unit: the orthographic size is half the canvas's height, so a
    // screen taller or wider than the canvas sees more of the world, never a smaller board.
    float PixelsPerUnit() const;
    // The world size the real screen shows (Screen::Visible), centred on the camera.
    Vec2 ViewSize() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
