/*
 * Keeps the enabled cameras in the order they were enabled and converts between world units, y up,
 * and canvas pixels, y down, with the camera's position at the centre of the canvas.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen_fit.h"

namespace engine {
namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() { Cameras().push_back(this); }

void Camera::OnDisable() { std::erase(Cameras(), this); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Cameras()) {
        if (c->gameObject().tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

// Size 5 gives 640 / 5 = 128 pixels per unit; a size of zero or less counts as 1, so callers can
// divide by the result.
float Camera::PixelsPerUnit() const { return (kCanvasHeight / 2.0f) / (orthographicSize > 0 ? orthographicSize : 1); }

Vec2 Camera::ViewSize() const {
    const CanvasRect screen = Screen::Visible();
    const float ppu = PixelsPerUnit();
    return {screen.Width() / ppu, screen.Height() / ppu};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 p) const {
    Vec3 c = transform().position();
    float ppu = PixelsPerUnit();
    return {c.x + (p.x - kCanvasWidth / 2.0f) / ppu, c.y - (p.y - kCanvasHeight / 2.0f) / ppu, 0};
}

// At 128 pixels per unit, a point one unit right of and above the camera lands on (488, 512).
Vec2 Camera::WorldToScreenPoint(Vec3 w) const {
    Vec3 c = transform().position();
    float ppu = PixelsPerUnit();
    return {kCanvasWidth / 2.0f + (w.x - c.x) * ppu, kCanvasHeight / 2.0f - (w.y - c.y) * ppu};
}

}  // namespace engine
