/*
 * Holds the program's single set of ad and sharing services, builds the absent ones from the
 * settings and passes time on to the two networks.
 */
#include "game/ads/ad_services.h"

#include "game/ads/desktop_share_sink.h"
#include "game/ads/house_ad_network.h"

namespace game {
namespace {

std::shared_ptr<AdNetwork> MakeNetwork(const std::string& kind, const AdsConfig& config) {
    // Any other kind leaves the slot null, so users of a network must check for it.
    if (kind != "house") return nullptr;
    HouseCreative creative;
    creative.storeLink = config.GameLink();
    return std::make_shared<HouseAdNetwork>(config.houseLoadSeconds, std::move(creative));
}

}  // namespace

AdServices& AdServices::Get() {
    static AdServices services;
    return services;
}

void AdServices::Reset() { Get() = AdServices{}; }

void AdServices::FillMissing() {
    // Settings come first because the networks are built from them; the flag keeps values given
    // beforehand.
    if (!configured) {
        config = LoadAdsConfig().config;
        configured = true;
    }
    if (!audienceNetwork) audienceNetwork = MakeNetwork(config.audienceNetwork, config);
    if (!admob) admob = MakeNetwork(config.admobNetwork, config);
    if (!socialSdk) socialSdk = std::make_shared<LocalSocialSdk>();
    if (!shareSink) shareSink = std::make_shared<DesktopShareSink>();
}

void AdServices::Tick(double realSeconds) {
    // Copies: a handler may replace a service while it is being ticked.
    std::shared_ptr<AdNetwork> first = audienceNetwork;
    std::shared_ptr<AdNetwork> second = admob;
    if (first) first->Tick(realSeconds);
    // One network may serve both slots; a second tick would count its time twice.
    if (second && second != first) second->Tick(realSeconds);
}

}  // namespace game
