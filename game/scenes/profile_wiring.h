#pragma once
// Connects the profile and the game flow both ways: the flow's [profile] hooks reach the live
// InitScript, and the profile's loadLevel hook reads the level through the flow. Called once
// by the game scene after both components exist.

namespace game {

class LevelManager;

void ConnectProfileAndFlow(LevelManager& flow);

}  // namespace game
