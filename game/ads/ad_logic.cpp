/*
 * Decides from the level number whether an ad is due, and if so clears the banner and raises the
 * panel before asking for the interstitial.
 */
#include "game/ads/ad_logic.h"

#include "engine/core/log.h"
#include "game/ads/ads_controller.h"
#include "game/ads/showing_ads.h"

namespace game {

void AdLogic(int levelJustPlayed) {
    engine::Log::Info("current level - {}", levelJustPlayed);
    AdsController* controller = AdsController::instance;
    const int every = controller ? controller->StartAdShowLevel : 0;
    // With an interval of 3, level 6 gives 0 and is due, level 7 gives 1. A zero interval skips
    // the division and lets only level 0 through.
    const int r = every != 0 ? levelJustPlayed % every : levelJustPlayed;
    engine::Log::Info("Adcounter - {}", r);
    if (r != 0) return;
    engine::Log::Info("its time to show Ad ");
    if (!controller) return;
    controller->HideAllBanner();
    if (ShowingAds::instance) ShowingAds::instance->ShowingAd();
    controller->InterstitialAds();
}

}  // namespace game
