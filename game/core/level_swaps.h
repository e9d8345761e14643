#pragma once
// What the cell layout of a level allows before a single piece is placed: which cells hold
// pieces, and whether any swap could ever make a run of three.
#include "game/rules/level_fields.h"

namespace game {

// Whether the cell, as board construction builds it, can ever hold a piece.
bool CanHoldPiece(const SquareBlocks& record);

// Whether some swap of two neighbouring pieces could complete a run of three on this layout
// for some colouring. The pieces are dealt without runs, so on a layout where none can form
// no match ever happens: every board has no move and is reshuffled again and again.
bool AnySwapCanMakeRun(const LevelFields& fields);

}  // namespace game
