/*
 * Keeps an interstitial requested ahead of need and at most one banner, both made by the admob
 * network in AdServices with ids from AdsController. Start requests the first interstitial when
 * AdMob is switched on, and ShowInterstitial shows the current one if ready and requests its
 * successor. Network events come back through the subscribed handlers, which log and, for the
 * interstitial's opening and closing, hide the ShowingAds panel. Without a network or controller,
 * the requests do nothing.
 */
#include "game/ads/admob_ads.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/ads/ad_services.h"
#include "game/ads/ads_controller.h"
#include "game/ads/showing_ads.h"

namespace game {
namespace {

// The list stays empty when no controller exists or its testDevice is blank.
AdRequest RequestWithTestDevice() {
    AdRequest request;
    if (AdsController::instance && !AdsController::instance->testDevice.empty()) {
        request.testDevices.push_back(AdsController::instance->testDevice);
    }
    return request;
}

void HidePanel() {
    if (ShowingAds::instance) ShowingAds::instance->HidePanel();
}

}  // namespace

void AdmobAds::Awake() {
    if (instance != nullptr && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void AdmobAds::Start() {
    // Keeps a copy rejected in Awake from requesting an ad of its own.
    if (instance != this) return;
    if (AdsController::instance && AdsController::instance->isAdsMobOn) RequestInterstitial();
}

// Only the registered component clears the pointer; a rejected copy being destroyed must not
// unregister the survivor.
void AdmobAds::OnDestroy() {
    // The banner's view is a scene object of its own; the engine removes it with the rest.
    if (instance == this) instance = nullptr;
}

void AdmobAds::RequestInterstitial() {
    AdNetwork* network = AdServices::Get().admob.get();
    if (!network || !AdsController::instance) return;
    interstitial = network->CreateInterstitial(AdsController::instance->adsMobAndroidInterstitialId);
    // The handlers capture nothing and find the panel through its static instance, so they do not
    // depend on this component's lifetime.
    AdListener handlers;
    handlers.loaded = [] { engine::Log::Info("HandleInterstitialLoaded event received."); };
    handlers.failedToLoad = [](const std::string& message) {
        engine::Log::Info("HandleInterstitialFailedToLoad event received with message: {}", message);
    };
    handlers.opening = [] {
        engine::Log::Info("HandleInterstitialOpened event received");
        HidePanel();
    };
    handlers.closed = [] {
        engine::Log::Info("HandleInterstitialClosed event received");
        HidePanel();
    };
    handlers.leftApplication = [] { engine::Log::Info("HandleInterstitialLeftApplication event received"); };
    interstitial->Subscribe(std::move(handlers));
    interstitial->Load(RequestWithTestDevice());
}

void AdmobAds::ShowInterstitial() {
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
    } else {
        engine::Log::Info("Interstitial admob is not ready yet.");
    }
    RequestInterstitial();
}

void AdmobAds::RequestBanner() {
    AdNetwork* network = AdServices::Get().admob.get();
    if (!network || !AdsController::instance) return;
    // The old banner is taken off the screen explicitly before its pointer is replaced. The check
    // above returns first, so a missing network leaves it in place.
    if (bannerView) bannerView->Destroy();
    bannerView = network->CreateBanner(AdsController::instance->adMobAndroidBannerId, AdSize::SmartBanner,
                                       AdPosition::Top);
    AdListener handlers;
    handlers.loaded = [] { engine::Log::Info("HandleAdLoaded event received => Show Banner Admob"); };
    handlers.failedToLoad = [](const std::string& message) {
        engine::Log::Info("HandleAdFailedToLoad event received with message: {}", message);
    };
    handlers.opening = [] { engine::Log::Info("HandleAdOpened event received"); };
    handlers.closed = [] { engine::Log::Info("HandleAdClosed event received"); };
    handlers.leftApplication = [] { engine::Log::Info("HandleAdLeftApplication event received"); };
    bannerView->Subscribe(std::move(handlers));
    bannerView->Load(RequestWithTestDevice());
}

void AdmobAds::HideBannerAd() {
    if (!bannerView) return;
    bannerView->Destroy();
    // Cleared so that a second call finds nothing to destroy.
    bannerView.reset();
}

}  // namespace game
