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

void LevelProgress::SpendMove() {
    if (level_.limitType == LIMIT::MOVES) SpendLimit();
    ++moveID;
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

LevelResult LevelProgress::Decide() {
    const bool collectKind = level_.target == Target::COLLECT || level_.target == Target::INGREDIENT;
    if (level_.Limit <= 0) {
        level_.Limit = 0;
        const bool unmet = (level_.target == Target::BLOCKS && TargetBlocks > 0) ||
                           (collectKind && PiecesLeftToCollect());
        return unmet || Score < level_.star1 ? LevelResult::Lost : LevelResult::Won;
    }
    const bool met = (level_.target == Target::BLOCKS && TargetBlocks <= 0) || (collectKind && !PiecesLeftToCollect());
    return met && Score >= level_.star1 ? LevelResult::Won : LevelResult::Undecided;
}

}  // namespace game
