#pragma once
// AdsController: the program's one advertising controller. It holds the networks' settings,
// decides which network serves a due interstitial and ticks the networks every frame. It
// survives scene changes; a later copy destroys its own object.
#include <string>

#include "engine/core/component.h"
#include "engine/routine/routine.h"

namespace game {

class AdsController : public engine::Component {
public:
    static inline AdsController* instance = nullptr;

    std::string adMobAndroidBannerId;
    std::string adsMobAndroidInterstitialId;
    std::string startup;
    std::string HomeScreen;
    std::string BetweenLevels;
    std::string testDevice;
    bool isFacebookOn = false;
    bool isAdsMobOn = false;
    bool StartUp = true;
    int StartAdShowLevel = 2;

    // Between levels: the scene's InterstitialAds_GamePlay when Audience Network is on, else
    // AdMob's interstitial when AdMob is on, else nothing.
    void InterstitialAds();
    // AdmobAds.ShowInterstitial, when AdMob is on.
    void ShowAds();
    // ShowAds 0.03 seconds from now.
    void AdmobinterstitialAd();
    // The AdMob banner goes only when it is the sole network.
    void HideAllBanner();
    // The Audience Network banner is not served; these only say so in the log.
    void ShowFBBanner();
    void HideFBBanner();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine ShowAdsLater();
};

}  // namespace game
