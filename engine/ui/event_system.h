#pragma once
// Routes the pointer to UI widgets: presses and clicks to buttons, drags to scroll views,
// and tells the game whether the pointer is over a widget.
#include "engine/core/math.h"

namespace engine {

class GameObject;

class EventSystem {
public:
    // Installed by the engine each Init; runs before Update every frame.
    static void Install();
    static bool IsPointerOverGameObject();
    // Topmost raycast target under a canvas point, or nullptr.
    static GameObject* RaycastTop(Vec2 canvasPoint);
    // Where an object is drawn, in canvas pixels: its place on its canvas, or for a world
    // object its position seen through the main camera.
    static Vec2 ScreenPointOf(const GameObject& object);
    // Pixels the pointer must travel before a press on a scroll view becomes a drag.
    static constexpr float kDragThreshold = 12;
};

}  // namespace engine
