#pragma once
// What the rules did, in order, for a scene to play: every change of a piece, a cell, the
// score, the goal and the limit, each with the modelled game time at which the game does it.
#include <cstdint>

#include "game/rules/level_types.h"
#include "game/rules/piece_types.h"

namespace game {

enum class RulesEventKind : uint8_t {
    Created,    // piece appeared in cell (toCell = -1) or fell in from above (toCell = cell): type, color
    Destroyed,  // piece left cell; value 1: with score shown, 2: quietly (reshuffle, thriving growth)
    Changed,    // piece took kind `type` and colour `color` where it stands
    Moved,      // piece went from cell to toCell as one of a swap's pair (value 1: the swap back)
    Fell,       // piece fell or slid from cell to toCell
    Hit,     // cell lost its top layer, of kind `value` (SquareTypes); color: the cell's new kind, toCell: layers left
    Grew,    // a thriving block grew onto cell
    Fired,   // piece fired its effect from cell: type VERTICAL/HORIZONTAL_STRIPPED, PACKAGE or BOMB
    Scored,  // value points at cell, in colour `color` (0 for layers)
    Collected,  // slot `value` of the goal counts piece from cell; value -1: a block layer flies to its panel
    Limit,      // the limit is now value
    State,      // the state of play is now value (RulesState)
    Complete,   // the end of a won level has fired everything; Win follows three seconds later
};

struct RulesEvent {
    double time = 0;
    RulesEventKind kind = RulesEventKind::Created;
    int piece = 0;
    int cell = -1;
    int toCell = -1;
    int value = 0;
    int color = 0;
    ItemsTypes type = ItemsTypes::NONE;
};

}  // namespace game
