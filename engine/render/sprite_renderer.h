#pragma once
// A sprite drawn in the world, ordered by sorting layer, then order, then depth.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/screen_fit.h"

namespace engine {

// Sorting layers, back to front.
enum class SortingLayer { Background = 0, Default = 1, Board = 2, Items = 3, Effects = 4, Foreground = 5 };

class SpriteRenderer : public Component {
public:
    std::string sprite;  // resource path, e.g. "Sprites/pieces/fruit_0"; empty draws a rounded rect
    Color color;
    Vec2 size{1, 1};  // world units before the object's scale
    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;
    bool flipX = false;
    float cornerRadius = 0;  // for rect sprites, world units
    // Shown only inside the shape of the nearest ClipShape above it (unclipped when there is none).
    bool visibleInsideClip = false;
    // Cover: a backdrop designed for the canvas that reaches every edge of the real screen.
    ScreenFill screenFill = ScreenFill::None;
};

}  // namespace engine
