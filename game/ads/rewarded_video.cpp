/*
 * Stores the chosen reward before calling ShowRewardedAds, then calls ShowVideo; a missing
 * singleton is skipped and the menu is closed either way.
 */
#include "game/ads/rewarded_video.h"

#include "game/ads/profile_ads.h"
#include "game/profile/init_script.h"
#include "game/profile/profile_hooks.h"

namespace game {

void WatchRewardedVideo(RewardedAdsType reward, engine::GameObject& menu) {
    if (InitScript::Instance) {
        InitScript::Instance->currentReward = reward;
        InitScript::Instance->ShowRewardedAds();
    }
    if (ProfileAds::instance) ProfileAds::instance->ShowVideo();
    CloseMenu(menu);
}

}  // namespace game
