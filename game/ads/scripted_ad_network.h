#pragma once
// A network for tests: each ad unit loads, fails with a given message, loads late or never
// answers, as the test scripted it; shows, clicks and closes happen on command. Everything it
// was asked is recorded.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ads/ticked_ad_network.h"

namespace game {

class ScriptedAdNetwork final : public TickedAdNetwork {
public:
    struct Outcome {
        double seconds = 0;                  // answer on the first tick after this long; < 0: never
        std::optional<std::string> failure;  // set: the load fails with this message
    };
    static Outcome Loads() { return {}; }
    static Outcome LoadsAfter(double seconds) { return {seconds, std::nullopt}; }
    static Outcome Fails(std::string message) { return {0, std::move(message)}; }
    static Outcome NeverAnswers() { return {-1, std::nullopt}; }

    // What every later load of adUnitId does (units not scripted load at once).
    void Script(const std::string& adUnitId, Outcome outcome) { shared_->outcomes[adUnitId] = std::move(outcome); }

    std::shared_ptr<AdUnit> CreateInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<AdUnit> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;

    // The interstitial shown last, if it is still up: the player taps it or closes it.
    void ClickShown();
    void CloseShown();

    struct Record {
        std::vector<std::string> created;  // ad unit ids in creation order
        std::vector<std::string> loads;    // ad unit ids in load order
        std::vector<std::string> shows;    // interstitials shown
        std::vector<std::string> destroyed;
        std::vector<std::string> testDevices;  // of the last load
        int bannersUp = 0;                     // loaded banners not destroyed
    };
    const Record& record() const { return shared_->record; }

private:
    class Unit;
    std::shared_ptr<Unit> LastShownUp() const;
    // Shared with the ad objects, which may outlive the network; they hold it weakly.
    struct Shared {
        std::map<std::string, Outcome> outcomes;
        Record record;
        // Shown interstitials stay up until closed, as a real network's do, whoever let go.
        std::vector<std::shared_ptr<Unit>> up;
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::vector<std::weak_ptr<Unit>> interstitials_;
};

}  // namespace game
