#pragma once
// AdmobAds: the AdMob banner and the between-levels fallback interstitial. One per program,
// surviving scene changes; a later copy destroys its own object.
#include <memory>

#include "engine/core/component.h"
#include "game/ads/ad_network.h"

namespace game {

class AdmobAds : public engine::Component {
public:
    static inline AdmobAds* instance = nullptr;
    std::shared_ptr<AdUnit> bannerView;    // may be absent
    std::shared_ptr<AdUnit> interstitial;  // the one the next due moment shows

    // A new interstitial on adsMobAndroidInterstitialId, with handlers, loading.
    void RequestInterstitial();
    // Shows the interstitial if it has loaded (logs otherwise), then requests the next one.
    void ShowInterstitial();
    // Replaces the banner with a new one at the top, loading.
    void RequestBanner();
    // Takes the banner away, if any.
    void HideBannerAd();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
