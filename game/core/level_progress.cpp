#include "game/core/level_progress.h"

#include <cstddef>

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
    if (count > 0) --count;
}

void LevelProgress::RaiseStars() {
    if (Score >= level_.star1 && stars <= 0) stars = 1;
    if (Score >= level_.star2 && stars <= 1) stars = 2;
    if (Score >= level_.star3 && stars <= 2) stars = 3;
}

}  // namespace game
