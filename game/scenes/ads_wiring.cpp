/*
 * Installs two hooks on the game flow that pass its state changes and level number to the ad code.
 * Both capture nothing and look up the live instances when called, so they hold no pointer that
 * could outlast its object.
 */
#include "game/scenes/ads_wiring.h"

#include "engine/core/log.h"
#include "game/ads/ad_logic.h"
#include "game/ads/admob_ads.h"
#include "game/ads/ads_controller.h"
#include "game/ads/profile_ads.h"
#include "game/core/level_manager.h"

namespace game {

void ConnectAdsAndFlow(LevelManager& flow) {
    flow.hooks.checkAdsEvents = [](GameState state) {
        // Runs for every state, before the banner is handled below.
        if (ProfileAds::instance) ProfileAds::instance->CheckAdsEvents(state);
        switch (state) {
            case GameState::GameOver:
                if (LevelManager::THIS && LevelManager::THIS->GoingToMap) {
                    engine::Log::Info("press back button on map no need to show ad");
                } else {
                    engine::Log::Info("game over Ads Show time And banner hide");
                }
                break;
            // The banner belongs to the map; a level keeps the whole screen for its counters.
            case GameState::Map:
            case GameState::PrePlayNextLevel:
                // An existing bannerView means no second request when Map and PrePlayNextLevel
                // follow each other.
                if (AdmobAds::instance && !AdmobAds::instance->bannerView && AdsController::instance &&
                    AdsController::instance->isAdsMobOn) {
                    AdmobAds::instance->RequestBanner();
                }
                break;
            case GameState::PrepareGame:
                if (AdmobAds::instance) AdmobAds::instance->HideBannerAd();
                break;
            default: break;
        }
    };
    flow.hooks.adLogic = [] {
        // Reads currentLevel at the time of the call, not the level at wiring time.
        if (LevelManager::THIS) AdLogic(LevelManager::THIS->currentLevel);
    };
}

}  // namespace game
