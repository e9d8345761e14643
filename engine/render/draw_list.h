#pragma once
// What one frame shows, in logical canvas pixels (720 x 1280, origin top-left, y down).
// The game's objects are turned into this list; a backend only draws it.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

constexpr int kCanvasWidth = 720;
constexpr int kCanvasHeight = 1280;

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class TextAlign { Left, Center, Right };

struct DrawCommand {
    enum class Kind { Sprite, Rect, Text };
    Kind kind = Kind::Sprite;
    std::string sprite;         // resource path without extension, e.g. "Sprites/pieces/fruit_0"
    Vec2 center;                // canvas pixels
    Vec2 size;                  // canvas pixels, before rotation
    float rotationDegrees = 0;  // counter-clockwise on screen
    Color color;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    bool flipX = false;
    // Text only.
    std::string text;
    float fontSize = 32;
    bool bold = false;
    TextAlign align = TextAlign::Center;
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;
    float cornerRadius = 0;  // Rect only
    int clip = -1;           // index into DrawList::clips: drawn only inside that shape; -1 unclipped
};

// An axis-aligned box in canvas pixels.
struct ClipRect {
    Vec2 min, max;
};

// A shape made of boxes: a command clipped to it shows only where it overlaps one of them.
struct ClipRegion {
    std::vector<ClipRect> rects;
};

struct DrawList {
    Color clearColor{0.1f, 0.14f, 0.08f, 1};
    std::vector<DrawCommand> commands;
    std::vector<ClipRegion> clips;
    void Clear() {
        commands.clear();
        clips.clear();
    }
};

}  // namespace engine
