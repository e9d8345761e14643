#pragma once
// The level files that ship with the game, read once for each assets folder (a new root or
// reader reads them again): how many levels there are, and what each one's map node shows.
#include "game/core/level_reader.h"

namespace game {

struct ShippedLevel {
    LevelGoal goal;         // the file's goal and limit kind; meaningful only when check is Ok
    LevelReadResult check;  // why the game refuses the file, when it does
};

// Number of level files that ship: "Levels/1", "Levels/2", ... up to the first one missing.
int CountShippedLevels();

// Level n as its map node shows it; nullptr when no file ships for it.
const ShippedLevel* FindShippedLevel(int n);

}  // namespace game
