#pragma once
// The part of the game flow that a level file fills. LevelManager inherits it, so the
// designers' field names are used as they are.
#include <array>
#include <vector>

#include "game/rules/level_types.h"

namespace game {

struct LevelFields {
    Target target = Target::SCORE;
    int maxCols = 9;
    int maxRows = 9;
    // Row-major, index row * maxCols + col; SIZE allocates it.
    std::vector<SquareBlocks> levelSquaresFile;
    LIMIT limitType = LIMIT::MOVES;
    int Limit = 30;
    int colorLimit = 0;
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
    std::array<int, 2> ingrCountTarget{};
    std::array<CollectItems, 2> collectItems{};
    std::array<Ingredients, 2> ingrTarget{};
    int currentLevel = 0;

    bool operator==(const LevelFields&) const = default;
};

}  // namespace game
