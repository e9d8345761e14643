#pragma once
// The start-up and home-screen interstitials: the first request of the program uses the
// start-up placement, every later one the home-screen placement. One on the start screen.
#include <memory>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/ads/ad_network.h"

namespace game {

class InterstitialAds_HomeScene : public engine::Component {
public:
    std::shared_ptr<AdUnit> interstitialAd;
    bool isFBInterstitialLoaded = false;
    // Seconds after the start screen opens until ShowHomeAds (< 0: the scene never asks).
    float showAfterSeconds = -1;

    void ShowHomeAds();
    void StartUPFBInterstitial();
    void HomeScreenFBInterstitial();
    void showFBInterstitial();

protected:
    void Start() override;

private:
    void Request(const std::string& placement);
    engine::Routine ShowHomeAdsLater();
};

}  // namespace game
