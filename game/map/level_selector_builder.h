#pragma once
// The paged level selector: 20 level buttons a page on a snapping strip of pages, opened by
// the map's "Levels" button. A button of an unlocked level selects it as a tap on its map
// node would.
namespace engine {
class GameObject;
}

namespace game {

constexpr int kLevelsPerPage = 20;

// Builds the selector (inactive) and its opening button under the map object.
void BuildLevelSelector(engine::GameObject& levelsMap, int levelCount);

}  // namespace game
