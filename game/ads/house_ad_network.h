#pragma once
// Our own ad network: it serves the game's own creatives in the slots a real network would
// fill, so a player and a designer see what an ad slot shows. Interstitials cover the screen
// with a close button that appears after closeDelay seconds; banners sit across the top.
#include <memory>
#include <string>

#include "game/ads/ticked_ad_network.h"

namespace game {

struct HouseCreative {
    std::string storeLink;  // where a tap on the creative goes
    std::string headline = "New orchards every season";
    // Two lines: labels do not wrap.
    std::string body = "Match fruit, clear the fields";
    std::string body2 = "and grow an orchard of your own.";
    std::string action = "Play free";
    std::string bannerText = "Orchardia \u2014 new levels every season";
};

class HouseAdNetwork final : public TickedAdNetwork {
public:
    HouseAdNetwork(double loadSeconds, HouseCreative creative)
        : loadSeconds_(loadSeconds), creative_(std::make_shared<HouseCreative>(std::move(creative))) {}

    std::shared_ptr<AdUnit> CreateInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<AdUnit> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;

    static constexpr float closeDelay = 2;
    static constexpr int interstitialSortingOrder = 100;
    static constexpr int bannerSortingOrder = 90;

private:
    class Unit;
    double loadSeconds_;
    std::shared_ptr<HouseCreative> creative_;
};

}  // namespace game
