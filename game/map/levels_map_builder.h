#pragma once
// Generates the level map under the scene's "LevelsMap" object: backdrop tiles (a new season
// every 80 levels), the road with its waypoints and dots, one node per shipped level, the
// avatar, the map camera with bounds that fit the map, the number labels and the button that
// opens the paged level selector.
namespace engine {
class GameObject;
}

namespace game {

class MapLevel;

// Fills levelsMap (adds its LevelsMap component when missing). levelCount < 0 counts the
// shipped level files.
void BuildLevelsMap(engine::GameObject& levelsMap, int levelCount = -1);

// The node's second look, the stars on one plate (SolidStars0..3 under "SolidStars",
// switched off). Nodes are built without it: a map of hundreds of nodes that shows the
// separate stars would carry thousands of objects it never draws. Does nothing when built.
void BuildSolidStars(MapLevel& level);

}  // namespace game
