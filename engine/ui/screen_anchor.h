#pragma once
// The safe-area component: keeps a user-interface object at its designed distance from the
// real screen's edges, inside the safe area, whatever the screen's shape. The layout is made
// on the 720 x 1280 canvas; on a taller, wider or notched screen an object anchored to the top
// moves up to the screen's top (or down, clear of a notch), one anchored left moves to its
// left edge, and so on. Nothing calls it: it follows the screen by itself.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class ScreenAnchor : public Component {
public:
    // The edges kept: x -1 left, 1 right; y 1 top, -1 bottom; 0 neither (stays centred).
    Vec2 edges;

    // How far the edges moved from the canvas's, in the parent's (unscaled) space.
    Vec2 Offset() const;
    // Moves every enabled anchor to the current screen; the engine calls it when the screen
    // changes shape.
    static void ApplyAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend ScreenAnchor& AnchorToScreen(GameObject& object, Vec2 edges);
    void Apply();
    // What this anchor has added to the object's position: other code may move the object
    // too, and only the change of the offset is applied over it.
    Vec2 applied_;
};

// Keeps `object` to the screen edges named as in ScreenAnchor::edges.
ScreenAnchor& AnchorToScreen(GameObject& object, Vec2 edges);

}  // namespace engine
