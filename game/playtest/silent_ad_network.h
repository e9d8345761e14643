#pragma once
// The ad network of playtests: it never fills an ad, so a playtest never waits on one and its
// frames stay quiet between moves (a ticked network's clock would hold every frame).
#include <memory>
#include <string>

#include "game/ads/ad_network.h"

namespace game {

class SilentAdNetwork final : public AdNetwork {
public:
    std::shared_ptr<AdUnit> CreateInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<AdUnit> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    void Tick(double) override {}
};

}  // namespace game
