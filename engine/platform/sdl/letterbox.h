#pragma once
// Where the 720 x 1280 canvas sits inside a real output: the largest centred copy that fits,
// with bars on the two other sides. Drawing happens at output resolution through this mapping.
#include <algorithm>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

struct Letterbox {
    float x = 0, y = 0;  // top-left corner of the canvas in output pixels
    float scale = 1;     // output pixels per canvas pixel

    static Letterbox Fit(int outputWidth, int outputHeight) {
        Letterbox box;
        if (outputWidth <= 0 || outputHeight <= 0) return box;
        box.scale = std::min(static_cast<float>(outputWidth) / kCanvasWidth,
                             static_cast<float>(outputHeight) / kCanvasHeight);
        box.x = (outputWidth - kCanvasWidth * box.scale) * 0.5f;
        box.y = (outputHeight - kCanvasHeight * box.scale) * 0.5f;
        return box;
    }
    float Width() const { return kCanvasWidth * scale; }
    float Height() const { return kCanvasHeight * scale; }
    Vec2 ToOutput(Vec2 canvas) const { return {x + canvas.x * scale, y + canvas.y * scale}; }
    Vec2 ToCanvas(Vec2 output) const { return {(output.x - x) / scale, (output.y - y) / scale}; }
};

}  // namespace engine
