#pragma once
// Whether the level's goals were met, as the failed offer and the level-failed menu tick them.
namespace game {

class LevelManager;

namespace ui {

// Second line: the score reached the one-star threshold.
bool ScoreLineMet(const LevelManager& lm);
// First line, by goal kind: no block left, both ingredient or collection counts done, or the
// one-star score.
bool GoalLineMet(const LevelManager& lm);

}  // namespace ui
}  // namespace game
