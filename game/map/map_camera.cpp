/*
 * Scrolls the engine camera over the map by finger, mouse drag or wheel, lets it glide on after
 * release and keeps its view inside Bounds. Update turns input into pointer phases for OnPointer,
 * which stores the last movement in deltaV; once touched is false, Update spends deltaV as the
 * glide. SetPosition does the clamping through ApplyBounds.
 */
#include "game/map/map_camera.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen_fit.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "game/profile/motion_settings.h"

namespace game {

using engine::Input;
using engine::PointerPhase;
using engine::Vec2;
using engine::Vec3;

// An assigned Camera is kept. If there is no camera yet, _transform stays null, which makes
// Update, SetPosition and MoveCamera try again on their next call.
bool MapCamera::BindCamera() {
    if (!Camera) Camera = engine::Camera::main();
    if (Camera) _transform = &Camera->transform();
    return Camera != nullptr;
}

void MapCamera::OnEnable() {
    touched = false;
    deltaV = {};
    BindCamera();
}

Vec2 MapCamera::ViewSize() const {
    if (Camera) return Camera->ViewSize();
    const engine::CanvasRect screen = engine::Screen::Visible();
    const float h = 10.0f * screen.Height() / static_cast<float>(engine::kCanvasHeight);
    return {h * screen.Width() / screen.Height(), h};
}

Vec2 MapCamera::ApplyBounds(Vec2 p) const {
    // The whole real screen counts, so a tall or wide screen sees more map, not bars.
    const Vec2 view = ViewSize();
    const float h = view.y;
    const float w = view.x;
    MapBounds bounds = Bounds;
    // With bounds 6 wide around 0 and a view of 10, the width becomes 10 and both x limits become
    // 0, so the map stays centred.
    if (WidenToView) bounds.size.x = std::max(bounds.size.x, w);
    const Vec2 lo = bounds.min();
    const Vec2 hi = bounds.max();
    float x = std::min(std::max(p.x, lo.x + w / 2), hi.x - w / 2);
    // The upper limit is applied last and wins when the view is taller than the bounds: for bounds
    // 0 to 8 and a view of 10 the limits are 5 and 3, so y is 3.
    float y = std::min(std::max(p.y, lo.y + h / 2), hi.y - h / 2);
    return {x, y};
}

void MapCamera::SetPosition(Vec2 p) {
    if (!_transform && !BindCamera()) return;
    Vec2 clamped = ApplyBounds(p);
    Vec3 current = _transform->position();
    _transform->SetPosition(Vec3(clamped.x, clamped.y, current.z));
}

void MapCamera::MoveCamera(Vec2 prevPosition, Vec2 curPosition) {
    if (engine::EventSystem::IsPointerOverGameObject()) return;
    if (!_transform && !BindCamera()) return;
    // The camera moves against the drag, so the grabbed point stays under the finger: from world x
    // 2 to 3, it moves by -1.
    Vec3 prevWorld = Camera->ScreenToWorldPoint(prevPosition);
    Vec3 curWorld = Camera->ScreenToWorldPoint(curPosition);
    Vec3 moved = _transform->position() + (prevWorld - curWorld);
    SetPosition(moved.xy());
}

void MapCamera::OnPointer(int phase, Vec2 position) {
    switch (static_cast<PointerPhase>(phase)) {
        case PointerPhase::Began:
            touched = true;
            deltaV = {};
            _prevPosition = position;
            break;
        case PointerPhase::Moved:
            MoveCamera(_prevPosition, position);
            deltaV = _prevPosition - position;
            _prevPosition = position;
            break;
        // deltaV is kept, so the last drag step carries on as the glide.
        case PointerPhase::Ended: touched = false; break;
        default: break;
    }
}

void MapCamera::Update() {
    if (!_transform && !BindCamera()) return;
    if (Input::touchCount() == 1) {
        const engine::Touch& touch = Input::GetTouch(0);
        OnPointer(static_cast<int>(touch.phase), touch.position);
        return;  // clamped in LateUpdate
    }
    if (Input::touchCount() == 0 && (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))) {
        // The desktop mouse drags like one finger.
        Vec2 p = Input::mousePosition();
        PointerPhase phase = Input::GetMouseButtonDown(0) ? PointerPhase::Began
                             : Input::GetMouseButtonUp(0) ? PointerPhase::Ended
                             : p == _prevPosition         ? PointerPhase::Stationary
                                                          : PointerPhase::Moved;
        OnPointer(static_cast<int>(phase), p);
        return;
    }
    // Reduced motion: the map stops where the finger leaves it.
    if (!touched && ReducedMotion()) deltaV = {};
    // In a frame of 0.02 s deltaV loses a fifth: an x of 30 becomes 24 and moves the camera 24 /
    // 30 = 0.8 units.
    if (!touched) {
        // The glide itself is per frame, only its decay follows the frame time.
        deltaV = deltaV - deltaV * (engine::Time::deltaTime() * 10.0f);
        // Canvas y grows downwards, the world's upwards.
        _transform->Translate(Vec3(deltaV.x / 30.0f, -deltaV.y / 30.0f, 0));
    }
    float wheel = Input::mouseScrollDelta();
    if (wheel != 0 && !engine::EventSystem::IsPointerOverGameObject()) {
        // Ends a running glide, which would otherwise carry the view on past the wheel step.
        deltaV = {};
        Vec3 p = _transform->position();
        SetPosition({p.x, p.y + wheel * WheelStep});
    }
    // Clamped here too, so whatever positions itself on the camera in LateUpdate (the
    // map's number labels) sees this frame's final view.
    SetPosition(_transform->position().xy());
}

// Catches moves that other code makes to the camera after Update has clamped it.
void MapCamera::LateUpdate() {
    if (!_transform) return;
    Vec3 p = _transform->position();
    SetPosition(p.xy());
}

}  // namespace game
