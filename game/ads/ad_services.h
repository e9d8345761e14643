#pragma once
// The outside services the ads and sharing talk to, one set per program. The scene builders
// fill what is missing from the settings; tests and phone builds put their own in first.
#include <memory>

#include "game/ads/ad_network.h"
#include "game/ads/ads_config.h"
#include "game/ads/share_request.h"
#include "game/ads/social_sdk.h"

namespace game {

struct AdServices {
    std::shared_ptr<AdNetwork> audienceNetwork;  // tried first between levels and on the home screen
    std::shared_ptr<AdNetwork> admob;            // the fallback, the banner and the rule list's ad
    std::shared_ptr<SocialSdk> socialSdk;
    std::shared_ptr<ShareSink> shareSink;
    AdsConfig config;
    bool configured = false;  // config read (or given by a test)

    static AdServices& Get();
    // Drops every service and the settings (tests call it between cases).
    static void Reset();
    // Reads the settings unless already given, and fills each missing service from them.
    void FillMissing();
    void Tick(double realSeconds);
};

}  // namespace game
