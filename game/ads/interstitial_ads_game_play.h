#pragma once
// The between-levels interstitial from Audience Network, with AdMob as its fallback. One in
// the game scene.
#include <memory>

#include "engine/core/component.h"
#include "game/ads/ad_network.h"

namespace game {

class InterstitialAds_GamePlay : public engine::Component {
public:
    static inline InterstitialAds_GamePlay* instance = nullptr;
    std::shared_ptr<AdUnit> interstitialAd;
    bool isFBInterstitialLoaded = false;

    // A new interstitial on the BetweenLevels placement, loading; it shows itself once loaded.
    void LoadGameAds();
    // Shows the loaded interstitial, or hands the moment to AdMob when that is on.
    void ShowGameAds();

protected:
    void Awake() override;
    void OnDestroy() override;
};

// What ShowGameAds and the home screen's showFBInterstitial both do, word for word.
void ShowFBInterstitialOrFallBack(const std::shared_ptr<AdUnit>& ad, bool& isFBInterstitialLoaded);
// The request every Audience Network load carries: the configured test device.
AdRequest AudienceNetworkRequest();

}  // namespace game
