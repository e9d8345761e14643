#pragma once
// The video buttons of the gem shop, the life shop and the pre-failed offer. No rewarded-video
// network is connected: the action picks the reward, asks for a video that never comes and
// closes the menu, so nothing is granted.
#include "game/profile/rewarded_ads_type.h"

namespace engine {
class GameObject;
}

namespace game {

void WatchRewardedVideo(RewardedAdsType reward, engine::GameObject& menu);

}  // namespace game
