#pragma once
// The enumerations whose numbers appear in level files. The values are part of the file
// format: never reorder or renumber them.

namespace game {

// The level's goal (line MODE).
enum class Target : int {
    SCORE = 0,   // reach the one-star score before the limit runs out
    COLLECT,     // destroy a number of pieces of one or two colours
    INGREDIENT,  // bring ingredient pieces down to the bottom row
    BLOCKS,      // clear every block layer
};

// What the level's limit counts (line LIMIT, first value).
enum class LIMIT : int {
    MOVES = 0,
    TIME,
};

// Ingredient kinds of an INGREDIENT goal; an ingredient piece's colour is 1000 + the kind.
enum class Ingredients : int {
    None = 0,
    Ingredient1,
    Ingredient2,
};

// Colours of a COLLECT goal; ItemK names piece colour K - 1.
enum class CollectItems : int {
    None = 0,
    Item1,
    Item2,
    Item3,
    Item4,
    Item5,
    Item6,
};

// Cell kinds. Level files carry them as single digits, and a file's digit is stored as read,
// so a record may hold 8 or 9, which board construction treats as a plain cell.
enum class SquareTypes : int {
    NONE = 0,       // a hole in the board
    EMPTY = 1,      // plain cell
    BLOCK = 2,      // one block layer
    WIREBLOCK = 3,  // caged piece
    SOLIDBLOCK = 4,
    DOUBLEBLOCK = 5,  // two block layers; level files only, never a live cell's kind
    UNDESTROYABLE = 6,
    THRIVING = 7,  // spreading block
};

// One cell of the layout read from a level file.
struct SquareBlocks {
    SquareTypes block = SquareTypes::EMPTY;
    SquareTypes obstacle = SquareTypes::NONE;

    bool operator==(const SquareBlocks&) const = default;
};

}  // namespace game
