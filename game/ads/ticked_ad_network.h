#pragma once
// What our own networks share: an ad object whose load answers after a delay, notifications
// queued and delivered on the network's Tick, and a network that ticks the objects still held.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ads/ad_network.h"

namespace game {

class TickedAdUnit : public AdUnit {
public:
    enum class Format { Interstitial, Banner };

    Format format() const { return format_; }
    bool IsLoaded() const override { return loaded_ && !shown_ && !destroyed_; }
    bool shown() const { return shown_; }
    bool destroyed() const { return destroyed_; }
    // Counts down a pending load, then delivers the queued notifications in order.
    void Advance(double seconds);

protected:
    TickedAdUnit(std::string adUnitId, Format format) : AdUnit(std::move(adUnitId)), format_(format) {}
    // The load answers after `seconds` (< 0: never) with success, or with `failure`.
    void BeginLoad(double seconds, std::optional<std::string> failure);
    void PostLoaded();
    void PostFailed(const std::string& message);
    void PostOpened();   // opening and impression
    void PostClicked();  // clicked and left application
    void PostClosed();
    // Banners show themselves here.
    virtual void OnLoaded() {}

    // Set when the last handle may go before the queued notifications are out (a closed ad
    // whose view held it); dropped once they are delivered.
    std::shared_ptr<TickedAdUnit> holdUntilDelivered_;
    bool loaded_ = false;
    bool shown_ = false;
    bool destroyed_ = false;

private:
    enum class Note { Loaded, Failed, Opening, Impression, Clicked, LeftApplication, Closed };
    struct Queued {
        Note note;
        std::string message;
    };
    void Post(Note note, std::string message = {});

    Format format_;
    bool pending_ = false;
    double pendingSeconds_ = 0;
    std::optional<std::string> failure_;
    std::vector<Queued> queue_;
};

class TickedAdNetwork : public AdNetwork {
public:
    void Tick(double realSeconds) override;

protected:
    void Track(const std::shared_ptr<TickedAdUnit>& unit) { units_.push_back(unit); }

private:
    std::vector<std::weak_ptr<TickedAdUnit>> units_;
};

}  // namespace game
