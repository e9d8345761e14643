#include "engine/render/screen_fit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

struct ScreenState {
    ScreenFit fit;
    uint32_t generation = 1;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

ScreenFit ScreenFit::Of(int outputWidth, int outputHeight, SafeInsets insets) {
    ScreenFit fit;
    if (outputWidth <= 0 || outputHeight <= 0) return fit;
    fit.outputWidth = outputWidth;
    fit.outputHeight = outputHeight;
    fit.insets = insets;
    fit.scale = std::min(static_cast<float>(outputWidth) / kCanvasWidth,
                         static_cast<float>(outputHeight) / kCanvasHeight);
    fit.x = (static_cast<float>(outputWidth) - kCanvasWidth * fit.scale) * 0.5f;
    fit.y = (static_cast<float>(outputHeight) - kCanvasHeight * fit.scale) * 0.5f;
    return fit;
}

CanvasRect ScreenFit::Visible() const {
    Vec2 topLeft = ToCanvas({0, 0});
    Vec2 bottomRight = ToCanvas({static_cast<float>(outputWidth), static_cast<float>(outputHeight)});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

CanvasRect ScreenFit::Safe() const {
    CanvasRect all = Visible();
    // An inset larger than the screen leaves a line, never a rectangle turned inside out.
    const float left = all.left + std::max(0.0f, insets.left) / scale;
    const float right = std::max(left, all.right - std::max(0.0f, insets.right) / scale);
    const float top = all.top + std::max(0.0f, insets.top) / scale;
    const float bottom = std::max(top, all.bottom - std::max(0.0f, insets.bottom) / scale);
    return {left, top, right, bottom};
}

const ScreenFit& Screen::Fit() { return State().fit; }

uint32_t Screen::Generation() { return State().generation; }

bool Screen::Set(const ScreenFit& fit) {
    ScreenState& state = State();
    if (state.fit == fit) return false;
    state.fit = fit;
    ++state.generation;
    return true;
}

void CoverTiles(Vec2 center, Vec2 size, const CanvasRect& screen, float overlap, std::vector<CoverTile>& out) {
    out.clear();
    if (size.x <= 0 || size.y <= 0) return;
    // Tall enough for the screen on both sides of the picture's own centre, never smaller.
    const float halfHeight = std::max(center.y - screen.top, screen.bottom - center.y);
    const float grow = std::max(1.0f, halfHeight / (size.y / 2));
    const Vec2 tile = size * grow;
    const float halfWidth = std::max(center.x - screen.left, screen.right - center.x);
    const int sideTiles = std::max(0, static_cast<int>(std::ceil((halfWidth - tile.x / 2) / tile.x - 1e-4f)));
    // Each copy reaches into its neighbours: a picture's own edge is soft, and two soft edges
    // side by side would show the clear colour through them as a seam.
    const Vec2 drawn = {tile.x + 2 * overlap, tile.y};
    out.push_back({center, drawn, false});
    for (int k = 1; k <= sideTiles; ++k) {
        const bool mirrored = k % 2 == 1;
        out.push_back({{center.x - tile.x * static_cast<float>(k), center.y}, drawn, mirrored});
        out.push_back({{center.x + tile.x * static_cast<float>(k), center.y}, drawn, mirrored});
    }
}

}  // namespace engine
