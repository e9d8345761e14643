#pragma once
// The board-wide run scan behind Board::GetMatches: every run of `matches` or more,
// column by column and cell by cell, each cell's vertical run first and its horizontal run
// when the vertical one is too short. Both scans fill board.newCombines and board.countedSquares.
#include "game/rules/piece_types.h"

namespace game {

class Board;

// The scan over a flat snapshot of the board, with the literal scan's results worked out per
// line. False, with nothing changed, when the board is beyond the snapshot or `matches` is
// below 1.
bool ScanRunsOnSnapshot(Board& board, FindSeparating separating, int matches);
// The literal scan: Square::FindMatchesAround on every cell whose piece was not looked at yet.
// Slower; ScanRunsOnSnapshot must always agree with it (tests compare the two).
void ScanRunsInSearchOrder(Board& board, FindSeparating separating, int matches);

}  // namespace game
