#pragma once
// How the 720 x 1280 layout canvas sits on the real screen: the largest centred copy that fits.
// The rest of the screen is no bar: the world and the backdrops go on there, and the HUD keeps
// to the screen's own edges inside its safe area (clear of notches, rounded corners and
// gesture bars). Canvas pixels outside 0..720 x 0..1280 are real places on such a screen.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

// Parts of the output a phone keeps for itself, in output pixels from each edge.
struct SafeInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const SafeInsets&) const = default;
};

// A rectangle in canvas pixels (origin the canvas's top-left, y down).
struct CanvasRect {
    float left = 0, top = 0, right = kCanvasWidth, bottom = kCanvasHeight;
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    Vec2 Center() const { return {(left + right) / 2, (top + bottom) / 2}; }
    bool Contains(Vec2 p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
    constexpr bool operator==(const CanvasRect&) const = default;
};

// How a picture meets the real screen.
enum class ScreenFill {
    None,     // its own size, where the layout puts it
    Stretch,  // exactly the whole screen (shades and veils of one colour)
    Cover,    // scaled up until it covers the screen's height, with mirrored copies side by
              // side until it covers its width: a backdrop that never ends in a bar
};

struct ScreenFit {
    int outputWidth = kCanvasWidth, outputHeight = kCanvasHeight;
    float x = 0, y = 0;  // the canvas's top-left corner in output pixels
    float scale = 1;     // output pixels per canvas pixel
    SafeInsets insets;

    static ScreenFit Of(int outputWidth, int outputHeight, SafeInsets insets = {});
    Vec2 ToOutput(Vec2 canvas) const { return {x + canvas.x * scale, y + canvas.y * scale}; }
    Vec2 ToCanvas(Vec2 output) const { return {(output.x - x) / scale, (output.y - y) / scale}; }
    // The whole output, in canvas pixels.
    CanvasRect Visible() const;
    // The output inside the safe insets, in canvas pixels.
    CanvasRect Safe() const;
    bool operator==(const ScreenFit&) const = default;
};

// The screen the engine draws on now: set at Init and at the start of every frame from the
// platform's window size and safe area.
class Screen {
public:
    static const ScreenFit& Fit();
    static CanvasRect Visible() { return Fit().Visible(); }
    static CanvasRect Safe() { return Fit().Safe(); }
    // Changes whenever Set is given another fit.
    static uint32_t Generation();
    // True when the fit changed.
    static bool Set(const ScreenFit& fit);
};

// The tiles of a ScreenFill::Cover picture designed at `center` with `size` (canvas pixels):
// the copy at the centre first, then its neighbours outwards, every other one mirrored.
struct CoverTile {
    Vec2 center;
    Vec2 size;
    bool mirrored = false;
};
// Puts the tiles that cover `screen` in out; each is drawn `overlap` wider on both sides.
void CoverTiles(Vec2 center, Vec2 size, const CanvasRect& screen, float overlap, std::vector<CoverTile>& out);

}  // namespace engine
