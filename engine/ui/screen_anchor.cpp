/*
 * Shifts anchored objects by the distance between the safe area's edges and the canvas's. Each
 * anchor registers itself when enabled and is placed at once; ApplyAll revisits the registered
 * ones after a screen change.
 */
#include "engine/ui/screen_anchor.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/screen_fit.h"

namespace engine {
namespace {
std::vector<ScreenAnchor*>& Registry() {
    static std::vector<ScreenAnchor*> anchors;
    return anchors;
}
}  // namespace

Vec2 ScreenAnchor::Offset() const {
    const CanvasRect safe = Screen::Safe();
    Vec2 offset;
    if (edges.x < 0) offset.x = safe.left;
    if (edges.x > 0) offset.x = safe.right - kCanvasWidth;
    // Canvas pixels grow downwards, layout positions upwards.
    if (edges.y > 0) offset.y = -safe.top;
    if (edges.y < 0) offset.y = kCanvasHeight - safe.bottom;
    return offset;
}

void ScreenAnchor::Apply() {
    const Vec2 offset = Offset();
    if (offset == applied_) return;
    // Only the difference is added, so movement by other code survives: going from an applied 120
    // to an offset of 80 moves the object by -40. Disabling leaves applied_ as it is, so enabling
    // again does not shift twice.
    Vec3& p = transform().localPosition;
    p.x += offset.x - applied_.x;
    p.y += offset.y - applied_.y;
    applied_ = offset;
}

void ScreenAnchor::ApplyAll() {
    for (ScreenAnchor* anchor : Registry()) anchor->Apply();
}

void ScreenAnchor::OnEnable() {
    Registry().push_back(this);
    Apply();
}

void ScreenAnchor::OnDisable() { std::erase(Registry(), this); }

ScreenAnchor& AnchorToScreen(GameObject& object, Vec2 edges) {
    auto& anchor = object.AddComponent<ScreenAnchor>();
    anchor.edges = edges;
    // Woken before its edges were set (outside a batch): place it now.
    anchor.Apply();
    return anchor;
}

}  // namespace engine
