/*
 * Keeps a single controller alive across scenes and routes each request for an ad to a network.
 * The two network flags decide the route, and the ad objects are looked up at the moment of the
 * call, so a scene without them shows nothing.
 */
#include "game/ads/ads_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "game/ads/ad_services.h"
#include "game/ads/admob_ads.h"
#include "game/ads/interstitial_ads_game_play.h"

namespace game {

void AdsController::Awake() {
    if (instance != nullptr && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void AdsController::OnDestroy() {
    // A rejected copy is destroyed too, and must not clear the pointer to the surviving
    // controller.
    if (instance == this) instance = nullptr;
}

void AdsController::Update() {
    // Only the registered controller ticks; a copy awaiting destruction would otherwise advance
    // the networks twice in one frame.
    if (instance == this) AdServices::Get().Tick(engine::Time::unscaledDeltaTime());
}

void AdsController::InterstitialAds() {
    if (isFacebookOn) {
        if (InterstitialAds_GamePlay::instance) InterstitialAds_GamePlay::instance->LoadGameAds();
    } else if (isAdsMobOn) {
        if (AdmobAds::instance) AdmobAds::instance->ShowInterstitial();
    }
}

void AdsController::ShowAds() {
    if (isAdsMobOn && AdmobAds::instance) AdmobAds::instance->ShowInterstitial();
}

void AdsController::AdmobinterstitialAd() { StartRoutine(ShowAdsLater()); }

engine::Routine AdsController::ShowAdsLater() {
    co_await engine::Seconds(0.03f);
    // The AdMob flag and instance are checked after the wait, not when it was requested.
    ShowAds();
}

void AdsController::HideAllBanner() {
    if (!isFacebookOn && isAdsMobOn && AdmobAds::instance) AdmobAds::instance->HideBannerAd();
}

void AdsController::ShowFBBanner() { engine::Log::Info("ShowFBBanner"); }
void AdsController::HideFBBanner() { engine::Log::Info("HideFBBanner"); }

}  // namespace game
