/*
 * Samples the backdrop's Bezier road once into a polyline for a single tile, with the running
 * length at each point, and then answers arc-length queries for any tile by shifting that
 * polyline. The constructor must fill points_ before arc_, because PointAt uses one index for
 * both.
 */
#include "game/map/map_road.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {

using engine::Vec2;

namespace {

// The backdrops' road, in tile pixels (y down), as drawn in the SVG files.
constexpr std::array<Vec2, 13> kRoadPixels = {{
    {360, 1300},
    {360, 1200},
    {600, 1120},
    {580, 960},
    {560, 800},
    {160, 760},
    {150, 600},
    {140, 440},
    {560, 420},
    {560, 260},
    {560, 140},
    {360, 120},
    {360, -20},
}};

Vec2 Cubic(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
    float u = 1 - t;
    return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

Vec2 PixelToWorld(Vec2 p) {
    // Puts the tile centre at the origin and flips y: pixel (360, 1280) becomes (0, -5.3).
    const float scale = MapRoad::kTileHeight / 1280.0f;
    return {(p.x - 360.0f) * scale, (640.0f - p.y) * scale};
}

}  // namespace

MapRoad::MapRoad() {
    std::vector<Vec2> pixels;
    // Neighbouring curves share an end point, so 13 points make four curves. Sampling stops short
    // of t = 1 to avoid storing the shared points twice.
    for (size_t seg = 0; seg + 3 < kRoadPixels.size(); seg += 3) {
        for (int i = 0; i < 200; ++i) {
            pixels.push_back(Cubic(kRoadPixels[seg], kRoadPixels[seg + 1], kRoadPixels[seg + 2], kRoadPixels[seg + 3],
                                   static_cast<float>(i) / 200.0f));
        }
    }
    pixels.push_back(kRoadPixels.back());
    // Keep the part inside the tile, with exact end points on its bottom and top edges.
    auto clipped = [&](float edge, Vec2 a, Vec2 b) {
        float t = (edge - a.y) / (b.y - a.y);
        return a + (b - a) * t;
    };
    for (size_t i = 0; i + 1 < pixels.size(); ++i) {
        Vec2 a = pixels[i], b = pixels[i + 1];
        if (a.y > 1280 && b.y <= 1280) points_.push_back(PixelToWorld(clipped(1280, a, b)));
        if (b.y <= 1280 && b.y >= 0) points_.push_back(PixelToWorld(b));
        if (a.y >= 0 && b.y < 0) points_.push_back(PixelToWorld(clipped(0, a, b)));
    }
    arc_.push_back(0);
    for (size_t i = 1; i < points_.size(); ++i) arc_.push_back(arc_.back() + (points_[i] - points_[i - 1]).Length());
    tileLength_ = arc_.back();
}

Vec2 MapRoad::PointAt(float s) const {
    // Floor, not truncation, keeps local non-negative below tile 0: a quarter length below zero
    // gives tile -1 and local three quarters.
    int tile = static_cast<int>(std::floor(s / tileLength_));
    float local = s - static_cast<float>(tile) * tileLength_;
    auto it = std::upper_bound(arc_.begin(), arc_.end(), local);
    // Index i ends the segment holding local. The clamp keeps i - 1 valid and covers a local that
    // rounds up to the full length.
    size_t i = std::clamp<size_t>(static_cast<size_t>(it - arc_.begin()), 1, points_.size() - 1);
    float span = arc_[i] - arc_[i - 1];
    float t = span > 0 ? (local - arc_[i - 1]) / span : 0;
    Vec2 p = points_[i - 1] + (points_[i] - points_[i - 1]) * t;
    return p + TileCenter(tile);
}

}  // namespace game
