#pragma once
// The ad pacing between levels.
namespace game {

// The between-levels rule, after the level `levelJustPlayed` was won or lost: every level
// number divisible by StartAdShowLevel hides the banner, shows the black panel and asks for
// an interstitial.
void AdLogic(int levelJustPlayed);

}  // namespace game
