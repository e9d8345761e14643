/*
 * Resets and advances the score, stars and goal counts of the level in play; the counts fall in
 * the LevelFields object it was given, not in a copy.
 */
#include "game/core/level_progress.h"

#include <cstddef>

#include "game/rules/rules_types.h"

namespace game {

void LevelProgress::Reset() {
    Score = 0;
    stars = 0;
    moveID = 0;
    level_.collectItems = {};
    level_.ingrTarget = {};
    level_.ingrCountTarget = {};
    TargetBlocks = 0;
}

void LevelProgress::CountCollected(int slot) {
    int& count = level_.ingrCountTarget[static_cast<std::size_t>(slot)];
    // Stops at zero, so surplus pieces change nothing.
    if (count > 0) --count;
}

void LevelProgress::RaiseStars() { stars = StarsReached(Score, stars, level_.star1, level_.star2, level_.star3); }

}  // namespace game
