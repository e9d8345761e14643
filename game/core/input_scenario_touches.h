#pragma once
// Scenario SWAP, TAP and BOOST played as real pointer events through the game's touch
// handling and the boost buttons, instead of the runner's stand-ins.

namespace game {

// Installs the handlers into the scenario runner (safe to call again).
void ConnectScenarioTouches();

}  // namespace game
