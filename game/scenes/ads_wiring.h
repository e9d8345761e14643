#pragma once
// Where the game flow meets the ad pacing.
namespace game {

class LevelManager;

// Fills the flow's ad hooks: the rule list on every state change (with the game-over line),
// the between-levels rule, and the banner, which the map shows and a level hides.
void ConnectAdsAndFlow(LevelManager& flow);

}  // namespace game
