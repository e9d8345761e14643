#pragma once
// A screen-space canvas: its children are laid out in logical canvas pixels around the
// canvas object (x right, y up). Canvases draw over the world, by sortingOrder.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    // The canvas's hit testing (a raycaster): off, the pointer passes through its widgets.
    bool raycasterEnabled = true;

    static const std::vector<Canvas*>& All();
    // Canvas pixel rectangle centre (origin top-left, y down) of an object under a canvas.
    static Vec2 CanvasPointOf(const GameObject& object);
    static Canvas* CanvasOf(const GameObject& object);
    // A canvas not inside another canvas (nested ones draw and hit-test with their parent).
    static bool IsRootCanvas(const Canvas& canvas);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
