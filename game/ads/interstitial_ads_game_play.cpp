/*
 * Loads a between-levels interstitial and shows it as soon as it arrives. LoadGameAds subscribes
 * the handlers and starts the load; the loaded handler sets a flag and calls the shared show
 * function, while a failure turns to AdMob if that is on. The show function and the request
 * builder also serve the home screen.
 */
#include "game/ads/interstitial_ads_game_play.h"

#include "engine/core/log.h"
#include "game/ads/ad_services.h"
#include "game/ads/ads_controller.h"
#include "game/ads/showing_ads.h"

namespace game {
namespace {

void HidePanel() {
    if (ShowingAds::instance) ShowingAds::instance->HidePanel();
}

bool AdMobOn() { return AdsController::instance && AdsController::instance->isAdsMobOn; }

}  // namespace

AdRequest AudienceNetworkRequest() {
    AdRequest request;
    if (AdsController::instance && !AdsController::instance->testDevice.empty()) {
        request.testDevices.push_back(AdsController::instance->testDevice);
    }
    return request;
}

// The flag is taken by reference and cleared after showing, so one load gives one show. A further
// call without a new load takes the AdMob branch.
void ShowFBInterstitialOrFallBack(const std::shared_ptr<AdUnit>& ad, bool& isFBInterstitialLoaded) {
    engine::Log::Info("FB_Placement_Startup showFBInterstitial() called");
    if (isFBInterstitialLoaded) {
        engine::Log::Info("FB_Placement_Startup DID have fb-interstitial");
        if (ad) ad->Show();
        isFBInterstitialLoaded = false;
        return;
    }
    engine::Log::Info("FB_Placement_Startup DID _NOT_ have fb-interstitial");
    engine::Log::Info("{}", AdMobOn() ? "True" : "False");
    if (AdMobOn()) {
        engine::Log::Info("AdMob id On trying in show admob interstitial");
        // AdMobOn has just confirmed that the controller exists, so it is used here without
        // another check.
        AdsController::instance->AdmobinterstitialAd();
        HidePanel();
    } else {
        engine::Log::Info("AdMob id OFF");
    }
}

void InterstitialAds_GamePlay::Awake() { instance = this; }

void InterstitialAds_GamePlay::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void InterstitialAds_GamePlay::LoadGameAds() {
    engine::Log::Info("betweenlevels And Load Interstitial Ad");
    AdNetwork* network = AdServices::Get().audienceNetwork.get();
    if (!network || !AdsController::instance) return;
    interstitialAd = network->CreateInterstitial(AdsController::instance->BetweenLevels);
    // The load may finish after this component is gone, for instance after a scene change. The
    // handlers therefore hold a Ref and test it before touching any member.
    engine::Ref<InterstitialAds_GamePlay> self = Self<InterstitialAds_GamePlay>();
    AdListener handlers;
    handlers.loaded = [self] {
        if (!self) return;
        // Must be set before ShowGameAds, which would otherwise take the fallback with a loaded ad
        // in hand.
        self->isFBInterstitialLoaded = true;
        self->ShowGameAds();
        HidePanel();
    };
    handlers.failedToLoad = [self](const std::string& error) {
        engine::Log::Info("FB_Placement_Game Interstitial ad failed to load with error: {}", error);
        if (!self) return;
        self->isFBInterstitialLoaded = false;
        if (AdMobOn()) {
            engine::Log::Info("AdMob id On trying in show admob interstitial");
            AdsController::instance->AdmobinterstitialAd();
        } else {
            engine::Log::Info("AdMob id OFF");
        }
    };
    handlers.impression = [] {
        HidePanel();
        engine::Log::Info("FB Panel Close GamePlay");
    };
    // Subscribing comes before loading, so no answer can arrive unheard.
    interstitialAd->Subscribe(std::move(handlers));
    interstitialAd->Load(AudienceNetworkRequest());
}

void InterstitialAds_GamePlay::ShowGameAds() { ShowFBInterstitialOrFallBack(interstitialAd, isFBInterstitialLoaded); }

}  // namespace game
