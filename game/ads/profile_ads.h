#pragma once
// The profile's side of advertising: the designers' rule list, counted on every state change,
// and the profile's own AdMob interstitial that the rules show. One in the game scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/ads/ad_network.h"
#include "game/ads/ad_types.h"
#include "game/rules/game_state.h"

namespace game {

class ProfileAds : public engine::Component {
public:
    static inline ProfileAds* instance = nullptr;
    std::vector<AdEvents> adsEvents;
    std::string admobUIDAndroid;
    bool enableGoogleMobileAds = false;
    bool enableChartboostAds = false;
    bool enableKestrelAds = false;
    std::shared_ptr<AdUnit> interstitial;
    // The rate prompt's pace from the ad settings; at start it becomes the profile's
    // ShowRateEvery (a negative value leaves the profile's own).
    int showRateEvery = -1;

    // Counts state for every rule bound to it and shows the rule's ad on each n-th count.
    void CheckAdsEvents(GameState state);
    void ShowAdByType(AdType adType);
    // The profile's interstitial when it has loaded (then the next one is requested); the
    // other networks are not connected.
    void ShowAds(bool chartboost);
    // No rewarded-video network is connected.
    void ShowVideo() {}

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    GameState eventState_ = GameState::Map;
};

}  // namespace game
