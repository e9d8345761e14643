/*
 * Tracks the enabled canvases and turns an object's world position into canvas pixels. Lookups
 * climb the transform parents, so nesting depth does not matter; the registry holds raw pointers,
 * added on enable and removed on disable.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

void Canvas::OnEnable() { Registry().push_back(this); }

void Canvas::OnDisable() { std::erase(Registry(), this); }

Canvas* Canvas::CanvasOf(const GameObject& object) {
    for (const Transform* t = &object.transform; t; t = t->parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) return c;
    }
    return nullptr;
}

bool Canvas::IsRootCanvas(const Canvas& canvas) {
    for (const Transform* t = canvas.transform().parent(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

// Measures from the outermost canvas, climbing past nested ones, and flips y: an object 100 right
// and 50 up of it lands at (460, 590) on the 720 x 1280 canvas.
Vec2 Canvas::CanvasPointOf(const GameObject& object) {
    Canvas* canvas = CanvasOf(object);
    while (canvas && !IsRootCanvas(*canvas)) canvas = CanvasOf(canvas->transform().parent()->gameObject());
    Vec3 origin = canvas ? canvas->transform().position() : Vec3{};
    Vec3 p = object.transform.position() - origin;
    return {kCanvasWidth / 2.0f + p.x, kCanvasHeight / 2.0f - p.y};
}

}  // namespace engine
