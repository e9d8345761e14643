/*
 * Asks for one interstitial some time after the start screen opens and shows it once loaded. Start
 * begins the wait, ShowHomeAds picks the placement, and Request creates the ad, subscribes its
 * handlers and loads it. Showing goes through the function shared with the game scene, and a
 * failed load turns to AdMob when that is on.
 */
#include "game/ads/interstitial_ads_home_scene.h"

#include "engine/core/log.h"
#include "game/ads/ad_services.h"
#include "game/ads/ads_controller.h"
#include "game/ads/interstitial_ads_game_play.h"
#include "game/ads/showing_ads.h"

namespace game {
namespace {

void HidePanel() {
    if (ShowingAds::instance) ShowingAds::instance->HidePanel();
}

}  // namespace

void InterstitialAds_HomeScene::Start() {
    // Zero still starts the routine and asks for the ad; only a negative delay turns it off.
    if (showAfterSeconds >= 0) StartRoutine(ShowHomeAdsLater());
}

engine::Routine InterstitialAds_HomeScene::ShowHomeAdsLater() {
    co_await engine::Seconds(showAfterSeconds);
    ShowHomeAds();
}

void InterstitialAds_HomeScene::ShowHomeAds() {
    if (!AdsController::instance) return;
    // The StartUp flag lives on the controller, which outlasts this scene. The first visit
    // therefore uses the startup placement and each later one HomeScreen. It is cleared whether or
    // not an ad was actually shown.
    if (AdsController::instance->StartUp) {
        StartUPFBInterstitial();
        AdsController::instance->StartUp = false;
    } else {
        HomeScreenFBInterstitial();
    }
}

void InterstitialAds_HomeScene::StartUPFBInterstitial() {
    engine::Log::Info("StartUp And Load Interstitial Ad");
    if (AdsController::instance) Request(AdsController::instance->startup);
}

void InterstitialAds_HomeScene::HomeScreenFBInterstitial() {
    engine::Log::Info("HomeScreen Interstitial Ad");
    if (AdsController::instance) Request(AdsController::instance->HomeScreen);
}

void InterstitialAds_HomeScene::showFBInterstitial() {
    ShowFBInterstitialOrFallBack(interstitialAd, isFBInterstitialLoaded);
}

void InterstitialAds_HomeScene::Request(const std::string& placement) {
    AdNetwork* network = AdServices::Get().audienceNetwork.get();
    if (!network) return;
    // This replaces the handle of any earlier ad, so interstitialAd refers to the latest request.
    interstitialAd = network->CreateInterstitial(placement);
    // Handlers may run after the player has left the start screen, so they hold a Ref and return
    // early once the component is gone.
    engine::Ref<InterstitialAds_HomeScene> self = Self<InterstitialAds_HomeScene>();
    AdListener handlers;
    handlers.loaded = [self] {
        engine::Log::Info("Interstitial ad loaded.");
        if (!self) return;
        // showFBInterstitial reads this flag and clears it, so it has to be set first.
        self->isFBInterstitialLoaded = true;
        self->showFBInterstitial();
        HidePanel();
    };
    handlers.failedToLoad = [self](const std::string& error) {
        engine::Log::Info("FB_Placement_Startup Interstitial ad failed to load with error: {}", error);
        if (!self) return;
        self->isFBInterstitialLoaded = false;
        // The controller is checked again because this runs later, when it may have gone since the
        // request.
        if (AdsController::instance && AdsController::instance->isAdsMobOn) {
            engine::Log::Info("AdMob id On trying in show admob interstitial");
            AdsController::instance->AdmobinterstitialAd();
        } else {
            engine::Log::Info("AdMob id OFF");
        }
    };
    handlers.impression = [] {
        engine::Log::Info("Interstitial ad logged impression.");
        HidePanel();
        engine::Log::Info("FB Panel Close HomeScene");
    };
    handlers.clicked = [] { engine::Log::Info("Interstitial ad clicked."); };
    handlers.closed = [] { engine::Log::Info("Interstitial ad did close"); };
    interstitialAd->Subscribe(std::move(handlers));
    interstitialAd->Load(AudienceNetworkRequest());
}

}  // namespace game
