#pragma once
// Scenario SWAP, TAP and BOOST, and the bots' moves, played as real pointer events through the
// game's touch handling and boost buttons, on the headless platform. Each answers false with
// the reason in `why` (in the words the scenarios expect) when the touch does nothing.
#include <string>

namespace game {

// A drag of the piece at (col, row) one cell towards (dc, dr).
bool ScenarioSwap(int col, int row, int dc, int dr, std::string& why);
// A tap on the cell (col, row).
bool ScenarioTap(int col, int row, std::string& why);
// The boost of that name: a pre-level one is chosen and applied to the board as it stands, an
// in-level one is armed by a tap on its button.
bool ScenarioBoost(const std::string& name, std::string& why);

}  // namespace game
