#pragma once
// The board written as text, one token a cell, rows top to bottom and cells left to right with
// one space between: the developer's F2 dump, the scenarios' PIECES blocks and their reports.
// Pieces: "." none, "#" a cell that cannot hold one, "0".."5" a plain piece of that colour,
// "0h", "0v", "0p" its horizontal and vertical stripes and package, "B" a colour bomb, "I1"
// and "I2" the ingredients. Cells: "#" none, "E" empty, and "B", "W", "S", "U", "T" (block,
// cage, solid, undestroyable, thriving) with their layer count ("B2").
#include <string>

namespace game {

bool IsPieceToken(const std::string& token);
bool IsCellToken(const std::string& token);

}  // namespace game
