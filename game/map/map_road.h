#pragma once
// The road drawn on every map backdrop tile, as points in world units, so nodes, waypoints
// and dots sit on it. Tiles stack upwards; the road leaves each tile's top where the next
// tile's road begins.
#include <vector>

#include "engine/core/math.h"

namespace game {

class MapRoad {
public:
    // The backdrop tile is exactly one map screen (orthographic size 5.3, 720 x 1280).
    static constexpr float kTileHeight = 10.6f;
    static constexpr float kTileWidth = kTileHeight * 720.0f / 1280.0f;
    static constexpr int kLevelsPerTile = 10;

    MapRoad();
    // Road length inside one tile, world units.
    float TileLength() const { return tileLength_; }
    // Point at arc length s from the bottom of tile 0 (s may run through many tiles).
    engine::Vec2 PointAt(float s) const;
    // Arc length of the level's node (level 1 first).
    float LevelArc(int number) const { return (static_cast<float>(number - 1) + 0.8f) * tileLength_ / kLevelsPerTile; }
    // Centre of tile k.
    static engine::Vec2 TileCenter(int k) { return {0, static_cast<float>(k) * kTileHeight}; }

private:
    std::vector<engine::Vec2> points_;  // one tile's polyline, bottom to top
    std::vector<float> arc_;            // cumulative length at each point
    float tileLength_ = 0;
};

}  // namespace game
