/*
 * Drives loads and notifications from Tick. BeginLoad sets a countdown and the Post methods only
 * queue; Advance runs the countdown, queues its result and then calls the listener for each entry.
 */
#include "game/ads/ticked_ad_network.h"

namespace game {

// A new call replaces a load still pending, while notifications already queued stay. Zero seconds
// answers on the next Advance.
void TickedAdUnit::BeginLoad(double seconds, std::optional<std::string> failure) {
    loaded_ = false;
    pending_ = seconds >= 0;
    pendingSeconds_ = seconds;
    failure_ = std::move(failure);
}

void TickedAdUnit::Post(Note note, std::string message) { queue_.push_back({note, std::move(message)}); }
void TickedAdUnit::PostLoaded() { Post(Note::Loaded); }
void TickedAdUnit::PostFailed(const std::string& message) { Post(Note::Failed, message); }
void TickedAdUnit::PostOpened() {
    Post(Note::Opening);
    Post(Note::Impression);
}
void TickedAdUnit::PostClicked() {
    Post(Note::Clicked);
    Post(Note::LeftApplication);
}
void TickedAdUnit::PostClosed() { Post(Note::Closed); }

void TickedAdUnit::Advance(double seconds) {
    if (destroyed_) {
        queue_.clear();
        // This may drop the last reference but the caller's; Tick holds its own copy through the
        // call.
        holdUntilDelivered_.reset();
        return;
    }
    if (pending_) {
        // A load of 1 second ticked by 0.4 goes to 0.6, 0.2 and -0.2, so it answers on the third
        // tick.
        pendingSeconds_ -= seconds;
        if (pendingSeconds_ <= 0) {
            pending_ = false;
            if (failure_) {
                PostFailed(*failure_);
            } else {
                loaded_ = true;
                PostLoaded();
                OnLoaded();
            }
        }
    }
    // A handler may subscribe anew, load again or post more; those wait for the next tick.
    std::vector<Queued> due;
    // Swapped after the countdown, so a load that ends in this tick is also reported in it.
    due.swap(queue_);
    for (const Queued& q : due) {
        // A handler may destroy the ad; the remaining notifications are then dropped.
        if (destroyed_) break;
        // Copied for each entry, so a handler that subscribes anew doesn't replace the function
        // being run, and the next entry uses the new listener.
        const AdListener handlers = listener();
        switch (q.note) {
            case Note::Loaded:
                if (handlers.loaded) handlers.loaded();
                break;
            case Note::Failed:
                if (handlers.failedToLoad) handlers.failedToLoad(q.message);
                break;
            case Note::Opening:
                if (handlers.opening) handlers.opening();
                break;
            case Note::Impression:
                if (handlers.impression) handlers.impression();
                break;
            case Note::Clicked:
                if (handlers.clicked) handlers.clicked();
                break;
            case Note::LeftApplication:
                if (handlers.leftApplication) handlers.leftApplication();
                break;
            case Note::Closed:
                if (handlers.closed) handlers.closed();
                break;
        }
    }
    // If a handler posted more, the hold stays until those are delivered too.
    if (queue_.empty()) holdUntilDelivered_.reset();
}

void TickedAdNetwork::Tick(double realSeconds) {
    // Handlers create new ads and drop old ones while we tick: work on held copies.
    std::vector<std::shared_ptr<TickedAdUnit>> alive;
    std::vector<std::weak_ptr<TickedAdUnit>> kept;
    for (auto& weak : units_) {
        if (auto unit = weak.lock()) {
            alive.push_back(unit);
            kept.push_back(weak);
        }
    }
    // Replaced before any handler runs: units tracked during the loop below would otherwise be
    // overwritten. They get their first Advance on the next Tick.
    units_ = std::move(kept);
    for (auto& unit : alive) unit->Advance(realSeconds);
}

}  // namespace game
