#pragma once
// The board written as text, one token a cell, rows top to bottom and cells left to right with
// one space between: the developer's F2 dump, the scenarios' PIECES blocks and their reports.
// Pieces: "." none, "#" a cell that cannot hold one, "0".."5" a plain piece of that colour,
// "0h", "0v", "0p" its horizontal and vertical stripes and package, "B" a colour bomb, "I1"
// and "I2" the ingredients. Cells: "#" none, "E" empty, and "B", "W", "S", "U", "T" (block,
// cage, solid, undestroyable, thriving) with their layer count ("B2").
#include <string>

#include "game/rules/level_types.h"
#include "game/rules/piece_types.h"

namespace game {

bool IsPieceToken(const std::string& token);
bool IsCellToken(const std::string& token);

// The token of a piece of kind `type` and colour `color` (an ingredient's is 1000 + its kind).
std::string PieceTokenOf(ItemsTypes type, int color);
// The token of a cell of kind `type` (not NONE) under `layers` layers.
std::string CellTokenOf(SquareTypes type, int layers);
// The kind and colour a piece token names; false for "." and "#", which name none.
bool PieceOfToken(const std::string& token, ItemsTypes& type, int& color);

}  // namespace game
