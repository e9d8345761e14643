/*
 * Answers ad loads from a script and writes what happens into a shared record. Load looks up the
 * unit's outcome and starts the base class's countdown; Show, Click and Close queue notifications
 * that a later Tick delivers. Once the network is gone, loads and shows do nothing.
 */
#include "game/ads/scripted_ad_network.h"

#include <algorithm>

namespace game {

// Units must be owned by a shared_ptr, since Show and Close call shared_from_this. Their link to
// Shared is weak because Shared::up owns the units on screen, and a strong one would form a cycle.
class ScriptedAdNetwork::Unit final : public TickedAdUnit, public std::enable_shared_from_this<Unit> {
public:
    Unit(std::string id, Format format, const std::shared_ptr<Shared>& shared)
        : TickedAdUnit(std::move(id), format), shared_(shared) {}

    void Load(const AdRequest& request) override {
        auto shared = shared_.lock();
        if (!shared) return;
        shared->record.loads.push_back(adUnitId());
        shared->record.testDevices = request.testDevices;
        // Copied now: the script for later loads may change meanwhile.
        auto it = shared->outcomes.find(adUnitId());
        const Outcome outcome = it != shared->outcomes.end() ? it->second : Outcome{};
        BeginLoad(outcome.seconds, outcome.failure);
    }
    void Show() override {
        auto shared = shared_.lock();
        // IsLoaded turns false for good once shown_ is set, so a unit enters up and the shows
        // record at most once.
        if (!shared || format() != Format::Interstitial || !IsLoaded()) return;
        shown_ = true;
        shared->record.shows.push_back(adUnitId());
        shared->up.push_back(shared_from_this());
        PostOpened();
    }
    void Destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        auto shared = shared_.lock();
        if (!shared) return;
        // OnLoaded counted the banner only when its load succeeded, so one destroyed before that
        // leaves bannersUp alone.
        if (format() == Format::Banner && loaded_) shared->record.bannersUp -= 1;
        shared->record.destroyed.push_back(adUnitId());
    }
    bool up() const { return shown_ && !closed_ && !destroyed_; }
    void Click() { PostClicked(); }
    void Close() {
        closed_ = true;
        PostClosed();
        // Taken before the erase below, which may drop the last other owner. Without it the unit
        // could die before Tick delivers the queued Closed, as the network tracks units weakly.
        // Advance releases it.
        holdUntilDelivered_ = shared_from_this();
        if (auto shared = shared_.lock()) {
            auto& up = shared->up;
            up.erase(std::remove(up.begin(), up.end(), shared_from_this()), up.end());
        }
    }

protected:
    void OnLoaded() override {
        auto shared = shared_.lock();
        if (shared && format() == Format::Banner) shared->record.bannersUp += 1;
    }

private:
    std::weak_ptr<Shared> shared_;
    bool closed_ = false;
};

std::shared_ptr<AdUnit> ScriptedAdNetwork::CreateInterstitial(const std::string& adUnitId) {
    auto unit = std::make_shared<Unit>(adUnitId, TickedAdUnit::Format::Interstitial, shared_);
    shared_->record.created.push_back(adUnitId);
    Track(unit);
    interstitials_.push_back(unit);
    return unit;
}

std::shared_ptr<AdUnit> ScriptedAdNetwork::CreateBanner(const std::string& adUnitId, AdSize, AdPosition) {
    auto unit = std::make_shared<Unit>(adUnitId, TickedAdUnit::Format::Banner, shared_);
    shared_->record.created.push_back(adUnitId);
    Track(unit);
    return unit;
}

std::shared_ptr<ScriptedAdNetwork::Unit> ScriptedAdNetwork::LastShownUp() const {
    for (auto it = interstitials_.rbegin(); it != interstitials_.rend(); ++it) {
        // The walk runs from the newest created unit back, passing over expired, closed and
        // destroyed ones.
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
