#pragma once
// Words and pictures for the level's goal and limit, as the menus show them.
#include <string>

namespace game {
class LevelManager;
}

namespace game::ui {

// "25 moves" or "1:30 to play".
std::string LimitText(const LevelManager& lm);
// The picture of the level's goal: a star for score, the fruit or treat to collect, turf.
std::string GoalSprite(const LevelManager& lm, int slot);
// "Reach 3000 points" and the like, from the designer's goal texts.
std::string GoalText(const LevelManager& lm);

}  // namespace game::ui
