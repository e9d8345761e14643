#include "game/ads/scripted_ad_network.h"

namespace game {

class ScriptedAdNetwork::Unit final : public TickedAdUnit {
public:
    Unit(std::string id, Format format, const ScriptedAdNetwork& network)
        : TickedAdUnit(std::move(id), format), outcomes_(network.outcomes_), record_(network.record_) {}

    void Load(const AdRequest& request) override {
        record_->loads.push_back(adUnitId());
        record_->testDevices = request.testDevices;
        // Copied now: the network's script for later loads may change meanwhile.
        auto it = outcomes_->find(adUnitId());
        const Outcome outcome = it != outcomes_->end() ? it->second : Outcome{};
        BeginLoad(outcome.seconds, outcome.failure);
    }
    void Show() override {
        if (format() != Format::Interstitial || !IsLoaded()) return;
        shown_ = true;
        record_->shows.push_back(adUnitId());
        PostOpened();
    }
    void Destroy() override {
        if (destroyed_) return;
        if (format() == Format::Banner && loaded_) record_->bannersUp -= 1;
        destroyed_ = true;
        record_->destroyed.push_back(adUnitId());
    }
    bool up() const { return shown_ && !closed_ && !destroyed_; }
    void Click() { PostClicked(); }
    void Close() {
        closed_ = true;
        PostClosed();
    }

protected:
    void OnLoaded() override {
        if (format() == Format::Banner) record_->bannersUp += 1;
    }

private:
    std::shared_ptr<std::map<std::string, Outcome>> outcomes_;
    std::shared_ptr<Record> record_;
    bool closed_ = false;
};

std::shared_ptr<AdUnit> ScriptedAdNetwork::CreateInterstitial(const std::string& adUnitId) {
    auto unit = std::make_shared<Unit>(adUnitId, TickedAdUnit::Format::Interstitial, *this);
    record_->created.push_back(adUnitId);
    Track(unit);
    interstitials_.push_back(unit);
    return unit;
}

std::shared_ptr<AdUnit> ScriptedAdNetwork::CreateBanner(const std::string& adUnitId, AdSize, AdPosition) {
    auto unit = std::make_shared<Unit>(adUnitId, TickedAdUnit::Format::Banner, *this);
    record_->created.push_back(adUnitId);
    Track(unit);
    return unit;
}

std::shared_ptr<ScriptedAdNetwork::Unit> ScriptedAdNetwork::LastShownUp() const {
    for (auto it = interstitials_.rbegin(); it != interstitials_.rend(); ++it) {
        if (auto unit = it->lock(); unit && unit->up()) return unit;
    }
    return nullptr;
}

void ScriptedAdNetwork::ClickShown() {
    if (auto unit = LastShownUp()) unit->Click();
}

void ScriptedAdNetwork::CloseShown() {
    if (auto unit = LastShownUp()) unit->Close();
}

}  // namespace game
