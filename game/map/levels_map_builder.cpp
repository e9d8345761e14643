#include "game/map/levels_map_builder.h"

#include <fmt/format.h>
#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/input/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/core/shipped_levels.h"
#include "game/map/level_selector_builder.h"
#include "game/map/levels_map.h"
#include "game/map/map_camera.h"
#include "game/map/map_label.h"
#include "game/map/map_level.h"
#include "game/map/map_road.h"
#include "game/map/path.h"
#include "game/map/waypoints_mover.h"
#include "game/ui/map_level_number.h"
#include "game/ui/map_target_icon.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::SortingLayer;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int kLevelsPerSeason = 80;
constexpr int kSeasons = 4;
constexpr float kNodeSize = 0.95f;
constexpr int kWaypointsBetweenNodes = 2;
constexpr int kDotsBetweenNodes = 3;
// Road shown below the first tile and above the last, world units: the map opens centred on
// the level to play next, and without them the first and last nodes would stay under the
// buttons at the bottom of the screen and the counters at the top (and the house banner
// above those).
constexpr float kRoadBefore = 2.0f;
constexpr float kRoadAfter = 2.4f;
// Tiles of orchard either side of the road: enough for a 21:9 landscape window.
constexpr int kSideTiles = 2;
constexpr float kSideOverlap = 0.05f;  // world units, about six canvas pixels
// Tiles stacked along the road overlap by as much: at scales where a tile edge falls between
// two screen pixels, tiles that only touch leave a pale line across the map.
constexpr float kStackOverlap = kSideOverlap;
const Color kBark = Color::Rgb(107, 62, 31);

SpriteRenderer& AddSprite(GameObject& object, const std::string& sprite, Vec2 size, SortingLayer layer, int order) {
    auto& r = object.AddComponent<SpriteRenderer>();
    r.sprite = sprite;
    r.size = size;
    r.sortingLayer = layer;
    r.sortingOrder = order;
    return r;
}

GameObject& Child(const std::string& name, GameObject& parent, Vec3 localPosition = {}) {
    GameObject& o = GameObject::Create(name, &parent);
    o.transform.localPosition = localPosition;
    return o;
}

int SeasonOfTile(int tile) { return (tile * MapRoad::kLevelsPerTile / kLevelsPerSeason) % kSeasons; }

void BuildBackdrop(GameObject& map, int tiles) {
    GameObject& backdrop = Child("Backdrop", map);
    // One tile more at either end: the road comes from below the first node and goes on past
    // the last, where the camera may look (kRoadBefore, kRoadAfter).
    for (int k = -1; k <= tiles; ++k) {
        Vec2 c = MapRoad::TileCenter(k);
        GameObject& tile = Child(fmt::format("Tile_{}", k), backdrop, Vec3(c.x, c.y, 1));
        AddSprite(tile, fmt::format("Sprites/map/backdrop_{}", SeasonOfTile(k)),
                  {MapRoad::kTileWidth, MapRoad::kTileHeight + kStackOverlap}, SortingLayer::Background, 0);
        // A screen wider than the map (a tablet, a landscape window) sees the orchard go on
        // beside the road: the tile without its road, mirrored so the seams match, and a little
        // wider than its place so that two soft picture edges never meet as a line.
        for (int side = 1; side <= kSideTiles; ++side) {
            for (int dir : {-1, 1}) {
                const float x = c.x + static_cast<float>(dir * side) * MapRoad::kTileWidth;
                GameObject& beside = Child(fmt::format("Side_{}_{}", k, dir * side), backdrop, Vec3(x, c.y, 1));
                AddSprite(beside, fmt::format("Sprites/map/side_{}", SeasonOfTile(k)),
                          {MapRoad::kTileWidth + kSideOverlap, MapRoad::kTileHeight + kStackOverlap},
                          SortingLayer::Background, 0)
                    .flipX = side % 2 == 1;
            }
        }
        // Two tiles of one season meet with a change of grass: a hedge marks it as a field edge.
        if (k + 1 <= tiles && SeasonOfTile(k + 1) == SeasonOfTile(k)) {
            const float y = c.y + MapRoad::kTileHeight / 2;
            const int bushes = 7 * (2 * kSideTiles + 1);
            for (int i = 0; i < bushes; ++i) {
                float x = -MapRoad::kTileWidth * (0.5f + kSideTiles) + 0.25f + static_cast<float>(i) * 0.9f;
                if (std::abs(x) < 0.9f) continue;  // the road passes through
                GameObject& bush = Child(fmt::format("Hedge_{}_{}", k, i), backdrop, Vec3(x, y, 0.5f));
                AddSprite(bush, "Sprites/map/bush", {1.1f, 1.1f}, SortingLayer::Background, 1);
            }
        }
    }
}

// The goal icon sits on the node's rim, up and to the right, clear of the number and stars.
const Vec3 kTargetIconAt{0.34f, 0.3f, 0};
constexpr float kTargetIconSize = 0.4f;

const Vec3 kStarAt[3] = {{-0.36f, -0.5f, 0}, {0, -0.6f, 0}, {0.36f, -0.5f, 0}};

GameObject& BuildStar(GameObject& parent, const std::string& name, Vec3 at, bool filled, int order) {
    GameObject& star = Child(name, parent, at);
    AddSprite(star, filled ? "Sprites/ui/icon_star" : "Sprites/ui/icon_star_empty", {0.34f, 0.34f},
              SortingLayer::Default, order);
    return star;
}

// The node "Level<n>" on the road, and its number label "Level<n>/Number/Text" on the map's
// canvas (the world draws no text); the goal icon and the number find n in those names.
MapLevel& BuildNode(GameObject& levels, GameObject& canvas, GameObject& pivot, int number) {
    const std::string name = fmt::format("Level{}", number);
    GameObject& node = Child(name, levels, pivot.transform.localPosition);
    AddSprite(node, "Sprites/map/node_open", {kNodeSize, kNodeSize}, SortingLayer::Default, 10);
    auto& collider = node.AddComponent<engine::Collider2D>();
    collider.radius = kNodeSize * 0.55f;
    auto& level = node.AddComponent<MapLevel>();
    level.Number = number;
    level.PathPivot = &pivot;

    level.Lock = &Child("Lock", node);
    AddSprite(*level.Lock, "Sprites/map/node_locked", {kNodeSize, kNodeSize}, SortingLayer::Default, 11);
    level.Current = &Child("Current", node);
    AddSprite(*level.Current, "Sprites/map/node_current", {kNodeSize * 1.15f, kNodeSize * 1.15f}, SortingLayer::Default,
              11);

    level.StarsHoster = &Child("Stars", node);
    level.Star1 = &BuildStar(*level.StarsHoster, "Star1", kStarAt[0], true, 12);
    level.Star2 = &BuildStar(*level.StarsHoster, "Star2", kStarAt[1], true, 12);
    level.Star3 = &BuildStar(*level.StarsHoster, "Star3", kStarAt[2], true, 12);
    // The solid-star look is built when a map asks for it (BuildSolidStars).

    // Hidden until the icon knows the level's goal.
    GameObject& icon = Child("TargetIcon", node, kTargetIconAt);
    AddSprite(icon, "", {kTargetIconSize, kTargetIconSize}, SortingLayer::Default, 13).SetEnabled(false);
    icon.AddComponent<MapTargetIcon>();

    GameObject& label = Child(name, canvas);
    auto& follow = label.AddComponent<MapLabel>();
    follow.target = &node;
    follow.offset = Vec3(0, 0.02f, 0);
    GameObject& text = Child("Text", Child("Number", label));
    auto& caption = text.AddComponent<engine::Text>();
    caption.fontSize = number >= 100 ? 28 : 34;
    caption.color = kBark;
    caption.size = {90, 50};
    text.AddComponent<MapLevelNumber>();
    level.NumberLabel = &label;
    return level;
}

}  // namespace

void BuildSolidStars(MapLevel& level) {
    if (level.SolidStarsHoster != nullptr) return;
    GameObject& node = level.gameObject();
    level.SolidStarsHoster = &Child("SolidStars", node);
    GameObject* solid[4];
    for (int count = 0; count <= 3; ++count) {
        solid[count] = &Child(fmt::format("SolidStars{}", count), *level.SolidStarsHoster);
        for (int i = 0; i < 3; ++i) BuildStar(*solid[count], fmt::format("Star{}", i + 1), kStarAt[i], i < count, 12);
    }
    level.SolidStars0 = solid[0];
    level.SolidStars1 = solid[1];
    level.SolidStars2 = solid[2];
    level.SolidStars3 = solid[3];
    level.SolidStarsHoster->SetActive(false);
}

void BuildLevelsMap(GameObject& map, int levelCount) {
    if (levelCount < 0) levelCount = CountShippedLevels();
    const int tiles = std::max(1, (levelCount + MapRoad::kLevelsPerTile - 1) / MapRoad::kLevelsPerTile);
    const MapRoad road;
    const float gap = road.TileLength() / MapRoad::kLevelsPerTile;

    BuildBackdrop(map, tiles);

    // The labels' canvas sits under every menu canvas.
    GameObject& canvasObject = Child("MapCanvas", map);
    canvasObject.AddComponent<engine::Canvas>().sortingOrder = -20;

    GameObject& pathObject = Child("Path", map);
    auto& path = pathObject.AddComponent<Path>();
    path.IsCurved = true;
    GameObject& dots = Child("Dots", map);
    GameObject& levels = Child("Levels", map);
    std::vector<GameObject*> pivots;
    for (int n = 1; n <= levelCount; ++n) {
        const float arc = road.LevelArc(n);
        for (int w = 0; w <= kWaypointsBetweenNodes; ++w) {
            if (w > 0 && n == levelCount) break;
            Vec2 p = road.PointAt(arc + gap * static_cast<float>(w) / (kWaypointsBetweenNodes + 1));
            GameObject& wp = Child(fmt::format("Waypoint_{}_{}", n, w), pathObject, Vec3(p.x, p.y, 0));
            path.Waypoints.push_back(&wp.transform);
            if (w == 0) pivots.push_back(&wp);
        }
        if (n == levelCount) continue;
        for (int d = 1; d <= kDotsBetweenNodes; ++d) {
            Vec2 p = road.PointAt(arc + gap * static_cast<float>(d) / (kDotsBetweenNodes + 1));
            GameObject& dot = Child(fmt::format("Dot_{}_{}", n, d), dots, Vec3(p.x, p.y, 0));
            AddSprite(dot, "Sprites/map/path_dot", {0.2f, 0.2f}, SortingLayer::Default, 1);
        }
    }
    for (int n = 1; n <= levelCount; ++n) BuildNode(levels, canvasObject, *pivots[static_cast<size_t>(n - 1)], n);

    GameObject& character = Child("Character", map);
    auto& mover = character.AddComponent<WaypointsMover>();
    mover.path = &path;
    mover.Speed = 5;
    GameObject& pin = Child("Pin", character, Vec3(0, 0.82f, 0));
    AddSprite(pin, "Sprites/map/avatar", {0.72f, 0.96f}, SortingLayer::Foreground, 0);

    GameObject& cameraObject = Child("MapCamera", map);
    auto& camera = cameraObject.AddComponent<MapCamera>();
    const float top = MapRoad::TileCenter(tiles - 1).y + MapRoad::kTileHeight / 2 + kRoadAfter;
    const float bottom = -MapRoad::kTileHeight / 2 - kRoadBefore;
    camera.Bounds = {{0, (top + bottom) / 2}, {MapRoad::kTileWidth, top - bottom}};
    camera.WidenToView = true;

    auto* levelsMap = map.GetComponent<LevelsMap>();
    if (!levelsMap) levelsMap = &map.AddComponent<LevelsMap>();
    levelsMap->WaypointsMover = &mover;
    levelsMap->TranslationType = TranslationType::Walk;
    levelsMap->StarsType = StarsType::Separated;
    levelsMap->IsClickEnabled = true;
    levelsMap->IsConfirmationEnabled = false;

    BuildLevelSelector(map, levelCount);
    levelsMap->IsGenerated = true;
}

}  // namespace game
