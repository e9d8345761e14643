#pragma once
// Fits the board to the screen: whatever its size (5 x 5 up to 9 x 9), the board fills the
// width between the level's top bar with its goal panel and the boost row, centred in that gap.
// The field keeps its own position and scale; a parent "BoardFrame" carries the fit.
#include "engine/core/math.h"

namespace game {

class LevelManager;

struct BoardFit {
    float scale = 1;      // of the frame
    engine::Vec2 offset;  // frame position, world units
};

// The frame that puts a cols x rows field whose cell (0, 0) sits at `fieldPosition` (the
// field's target position, local scale `fieldScale`, cell pitch `pitch`) into the free band of
// the level screen seen by an orthographic camera of half-height `cameraSize` at the origin.
BoardFit FitBoard(int cols, int rows, engine::Vec2 fieldPosition, float fieldScale, float pitch, float cameraSize);

// Parents the level manager's GameField under "BoardFrame" (made on first use) and fits that
// frame to the level just read.
void ApplyBoardFit(LevelManager& lm);

}  // namespace game
