/*
 * Turns the mouse state of each tick into button presses, clicks and scroll drags. Install
 * registers Tick as a pre-update hook; on a press Tick asks RaycastTop for the topmost widget,
 * searches from it upwards for a button and a scroll view, and remembers both in one shared
 * PointerState. Movement past the threshold turns the press into a drag, and release ends the drag
 * or clicks the button. RaycastTop walks the root canvases in ascending sortingOrder, the last
 * match winning.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/clip_shape.h"
#include "engine/render/screen_fit.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"

namespace engine {
namespace {

// A press can fill both pressed and dragCandidate; once dragging is set, pressed is cleared, so a
// release either ends a drag or clicks, not both.
struct PointerState {
    Ref<Button> pressed;
    Ref<ScrollRect> dragCandidate;
    Ref<ScrollRect> dragging;
    Vec2 downAt;
    Vec2 last;
    bool overUi = false;
};

PointerState& State() {
    static PointerState state;
    return state;
}

bool Contains(Vec2 center, Vec2 size, Vec2 p) {
    return std::fabs(p.x - center.x) <= size.x / 2 && std::fabs(p.y - center.y) <= size.y / 2;
}

// Whether the point lies in one of the clip shape's boxes (canvas pixels around `at`).
bool InsideClip(const ClipShape& clip, Vec2 at, Vec3 scale, Vec2 p) {
    for (const ClipShape::Box& b : clip.boxes) {
        // Box centres have y up and canvas pixels y down, hence the subtraction: at scale 1, a box
        // 100 up in a clip at y 640 is centred at y 540. A negative scale mirrors the centre,
        // while the size needs its absolute value.
        const Vec2 center{at.x + b.center.x * scale.x, at.y - b.center.y * scale.y};
        if (Contains(center, {b.size.x * std::fabs(scale.x), b.size.y * std::fabs(scale.y)}, p)) return true;
    }
    return false;
}

// Depth first, parent before children, each match overwriting `top`, so a child beats its parent
// and a later sibling beats an earlier one. The early returns drop the whole subtree, not just
// this object.
void Walk(GameObject& o, Vec2 point, GameObject*& top) {
    if (!o.activeInHierarchy() || o.IsPendingDestroy()) return;
    if (auto* nested = o.GetComponent<Canvas>(); nested && !nested->raycasterEnabled) return;
    Vec3 s = o.transform.lossyScale();
    // What a clip hides cannot be tapped either (the pages beside the one on view).
    if (auto* clip = o.GetComponent<ClipShape>();
        clip && clip->enabled() && !InsideClip(*clip, Canvas::CanvasPointOf(o), s, point)) {
        return;
    }
    if (auto* img = o.GetComponent<Image>(); img && img->enabled() && img->raycastTarget) {
        if (img->screenFill != ScreenFill::None) {
            if (Screen::Visible().Contains(point)) top = &o;
        } else if (Contains(Canvas::CanvasPointOf(o), {img->size.x * std::fabs(s.x), img->size.y * std::fabs(s.y)},
                            point))
            top = &o;
    }
    if (auto* txt = o.GetComponent<Text>(); txt && txt->enabled() && txt->raycastTarget) {
        if (Contains(Canvas::CanvasPointOf(o), {txt->size.x * std::fabs(s.x), txt->size.y * std::fabs(s.y)}, point))
            top = &o;
    }
    for (Transform* child : o.transform.children()) Walk(child->gameObject(), point, top);
}

template <typename T>
T* InParents(GameObject* o) {
    for (Transform* t = o ? &o->transform : nullptr; t; t = t->parent()) {
        if (T* c = t->gameObject().GetComponent<T>(); c && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

void Tick() {
    PointerState& st = State();
    const Vec2 p = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        GameObject* hit = EventSystem::RaycastTop(p);
        st.overUi = hit != nullptr;
        st.downAt = st.last = p;
        st.pressed.reset();
        st.dragCandidate.reset();
        st.dragging.reset();
        // Only the nearest enabled button counts: if it is not interactable, the press is not
        // passed to a button further up.
        if (Button* b = InParents<Button>(hit); b && b->interactable) {
            st.pressed = b->Self<Button>();
            b->SetPressed(true);
        }
        if (ScrollRect* sr = InParents<ScrollRect>(hit)) st.dragCandidate = sr->Self<ScrollRect>();
    } else if (Input::GetMouseButton(0)) {
        if (!st.dragging && st.dragCandidate && (p - st.downAt).Length() >= EventSystem::kDragThreshold) {
            st.dragging = st.dragCandidate;
            if (st.pressed) {
                st.pressed->SetPressed(false);
                st.pressed.reset();
            }
            if (st.dragging->onBeginDrag) st.dragging->onBeginDrag(st.downAt);
            // The content follows the finger from where it went down, the steps under the
            // threshold included.
            st.last = st.downAt;
        }
        if (st.dragging && !(p == st.last)) {
            Vec2 delta = p - st.last;
            ScrollRect& sr = *st.dragging;
            if (sr.moveContent && sr.content) {
                Vec3& lp = sr.content->transform.localPosition;
                if (sr.horizontal) lp.x += delta.x;
                if (sr.vertical) lp.y -= delta.y;
            }
            if (sr.onDrag) sr.onDrag(p, delta);
        }
        st.last = p;
    }
    // Not an else branch, so a press and release seen in the same tick still click.
    if (Input::GetMouseButtonUp(0)) {
        if (st.dragging) {
            if (st.dragging->onEndDrag) st.dragging->onEndDrag(p);
        } else if (st.pressed) {
            Button* b = st.pressed.get();
            // Restored before the raycast, so the release is tested against the button at its
            // resting size, not the shrunken one.
            b->SetPressed(false);
            GameObject* hit = EventSystem::RaycastTop(p);
            if (InParents<Button>(hit) == b) b->Click();
        }
        st.pressed.reset();
        st.dragging.reset();
        st.dragCandidate.reset();
    }
}

}  // namespace

void EventSystem::Install() {
    State() = PointerState{};
    Engine::Get().PreUpdateHooks().emplace_back(&Tick);
}

GameObject* EventSystem::RaycastTop(Vec2 point) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : Canvas::All()) {
        if (c->raycasterEnabled && c->isActiveAndEnabled() && Canvas::IsRootCanvas(*c)) canvases.push_back(c);
    }
    // Ascending, because the last hit wins; stable, so among equal orders the canvas enabled later
    // stays on top.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    GameObject* top = nullptr;
    for (Canvas* c : canvases) Walk(c->gameObject(), point, top);
    return top;
}

Vec2 EventSystem::ScreenPointOf(const GameObject& object) {
    if (Canvas::CanvasOf(object) != nullptr) return Canvas::CanvasPointOf(object);
    if (const Camera* camera = Camera::main()) return camera->WorldToScreenPoint(object.transform.position());
    return {};
}

bool EventSystem::IsPointerOverGameObject() {
    // From press to release the answer is the one fixed at the press, so a touch that began on a
    // widget still counts as over it after sliding off.
    if (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) return State().overUi;
    return RaycastTop(Input::mousePosition()) != nullptr;
}

}  // namespace engine
