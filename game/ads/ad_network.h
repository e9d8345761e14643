#pragma once
// Our ad network layer: the few operations the pacing asks of an ad network, so that the house
// network, the scripted test network or a real SDK on a phone can serve the same slots.
//
// Notifications arrive on the engine thread from AdNetwork::Tick, never from inside Load or
// Show, so a handler may freely create, show or drop ad objects.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

// Built empty; the pacing adds the test devices it wants.
struct AdRequest {
    std::vector<std::string> testDevices;
};

enum class AdSize { SmartBanner };
enum class AdPosition { Top, Bottom };

// Handlers a user of an ad object subscribes; any may be left empty. Networks that speak of an
// impression where others speak of opening raise both, so each user listens to its own words.
struct AdListener {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

// One interstitial or banner. Each request makes a new object; dropping the last shared_ptr
// drops the ad, and the network then sends it nothing more.
class AdUnit {
public:
    virtual ~AdUnit() = default;
    const std::string& adUnitId() const { return adUnitId_; }
    // Replaces the handlers (an empty listener unsubscribes).
    void Subscribe(AdListener listener) { listener_ = std::move(listener); }
    const AdListener& listener() const { return listener_; }

    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Interstitials: shown full screen if loaded, otherwise nothing. Banners show themselves
    // once loaded.
    virtual void Show() = 0;
    // Takes the ad off the screen for good.
    virtual void Destroy() = 0;

protected:
    explicit AdUnit(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

private:
    std::string adUnitId_;
    AdListener listener_;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual std::shared_ptr<AdUnit> CreateInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<AdUnit> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
    // Delivers whatever notifications are due after `realSeconds` more of wall-independent time.
    virtual void Tick(double realSeconds) = 0;
};

}  // namespace game
