/*
 * Judges the goal lines from LevelManager's current values; for a score goal both lines give the
 * same answer.
 */
#include "game/ui/goal_marks.h"

#include "game/core/level_manager.h"

namespace game::ui {

bool ScoreLineMet(const LevelManager& lm) { return LevelManager::Score >= lm.star1; }

bool GoalLineMet(const LevelManager& lm) {
    switch (lm.target) {
        case Target::BLOCKS: return lm.TargetBlocks < 1;
        case Target::INGREDIENT:
        // Both slots must be used up, so counts of 0 and 1 still mean not met.
        case Target::COLLECT: return lm.ingrCountTarget[0] <= 0 && lm.ingrCountTarget[1] < 1;
        case Target::SCORE: return ScoreLineMet(lm);
    }
    return false;
}

}  // namespace game::ui
