/*
 * Hands out ad units whose load, show and destroy do nothing and which never report being loaded.
 * Each unit keeps only its id, so a banner's size and position are dropped.
 */
#include "game/playtest/silent_ad_network.h"

namespace game {

namespace {

class SilentAdUnit final : public AdUnit {
public:
    explicit SilentAdUnit(std::string id) : AdUnit(std::move(id)) {}
    void Load(const AdRequest&) override {}
    bool IsLoaded() const override { return false; }
    void Show() override {}
    void Destroy() override {}
};

}  // namespace

std::shared_ptr<AdUnit> SilentAdNetwork::CreateInterstitial(const std::string& adUnitId) {
    return std::make_shared<SilentAdUnit>(adUnitId);
}

std::shared_ptr<AdUnit> SilentAdNetwork::CreateBanner(const std::string& adUnitId, AdSize, AdPosition) {
    return std::make_shared<SilentAdUnit>(adUnitId);
}

}  // namespace game
