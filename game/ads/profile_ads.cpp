/*
 * Counts game states against the rule list and shows an interstitial when a rule comes due. Start
 * creates and loads the ad; CheckAdsEvents goes through ShowAdByType to ShowAds, which shows it
 * and at once requests the next.
 */
#include "game/ads/profile_ads.h"

#include "engine/core/log.h"
#include "game/ads/ad_services.h"
#include "game/profile/init_script.h"

namespace game {

void ProfileAds::Awake() { instance = this; }

void ProfileAds::OnDestroy() {
    // Another component may have taken over instance since, so only its current holder clears it.
    if (instance == this) instance = nullptr;
}

void ProfileAds::Start() {
    // Whatever the scene set: only the AdMob path exists.
    enableGoogleMobileAds = true;
    enableChartboostAds = false;
    enableKestrelAds = false;
    if (showRateEvery >= 0 && InitScript::Instance) InitScript::Instance->ShowRateEvery = showRateEvery;
    AdNetwork* network = AdServices::Get().admob.get();
    if (!network) return;
    interstitial = network->CreateInterstitial(admobUIDAndroid);
    AdListener handlers;
    handlers.loaded = [] { engine::Log::Info("HandleInterstitialLoaded event received."); };
    handlers.failedToLoad = [](const std::string& message) {
        engine::Log::Info("HandleInterstitialFailedToLoad event received with message: {}", message);
    };
    interstitial->Subscribe(std::move(handlers));
    interstitial->Load(AdRequest{});
}

void ProfileAds::OnDisable() {
    if (interstitial) interstitial->Subscribe({});
}

void ProfileAds::CheckAdsEvents(GameState state) {
    for (AdEvents& rule : adsEvents) {
        if (rule.gameEvent != state) continue;
        rule.calls += 1;
        // With everyLevel 3 the ad is due on calls 3, 6 and 9. The zero test comes first to avoid
        // a modulo by zero; such a rule counts but never shows.
        if (rule.everyLevel != 0 && rule.calls % rule.everyLevel == 0) {
            eventState_ = state;
            ShowAdByType(rule.adType);
        }
    }
}

void ProfileAds::ShowAdByType(AdType adType) {
    if (adType == AdType::AdmobInterstitial && enableGoogleMobileAds) ShowAds(false);
}

void ProfileAds::ShowAds(bool chartboost) {
    if (chartboost) return;
    engine::Log::Info("show Google mobile ads Interstitial in {}", GameStateName(eventState_));
    // A due show without a loaded ad is dropped, and the rule waits for its next multiple.
    if (!interstitial || !interstitial->IsLoaded()) return;
    interstitial->Show();
    AdNetwork* network = AdServices::Get().admob.get();
    if (!network) return;
    interstitial = network->CreateInterstitial(admobUIDAndroid);
    interstitial->Load(AdRequest{});
}

}  // namespace game
