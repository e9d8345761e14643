#pragma once
// What a completed rewarded advertisement grants; the menus choose it before asking for one.

namespace game {

enum class RewardedAdsType : int {
    GetLifes = 0,  // lives refilled to the cap
    GetGems = 1,   // rewardedGems added
    GetGoOn = 2,   // a failed level continues
};

}  // namespace game
