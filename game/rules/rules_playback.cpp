/*
 * Replays the rules' finished events against a separate clock and decides when the rules may run
 * on. Advance drives it: it steps the clock, shows what is due, notes the moment of rest, then
 * lets the rules idle or reshuffle, which can queue new events.
 */
#include "game/rules/rules_playback.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {
// The rules' clock runs in frames of 1/60 s; times closer than this are the same frame.
constexpr double kSameTime = 1e-6;
constexpr double kFrame = 1.0 / 60.0;
}  // namespace

void RulesPlayback::Begin(double time) {
    shown_ = time;
    next_ = 0;
    restSince_ = time;
    // Starts as if an action were showing, so the first Advance that finds everything shown
    // reports a rest.
    showing_ = true;
    hintKnown_ = false;
}

bool RulesPlayback::HasMove(const RulesCore& rules) const {
    if (!hintKnown_) {
        hasMove_ = rules.FindHint();
        hintKnown_ = true;
    }
    return hasMove_;
}

bool RulesPlayback::CaughtUp(const RulesCore& rules) const {
    return next_ >= rules.Events().size() && shown_ + kSameTime >= rules.Time();
}

void RulesPlayback::ShowDue(RulesCore& rules, const Show& show) {
    // By index: the list may grow while it is shown.
    while (next_ < rules.Events().size() && rules.Events()[next_].time <= shown_ + kSameTime) {
        // Taken as a copy, since a callback that grows the list could leave a reference dangling.
        const RulesEvent e = rules.Events()[next_++];
        hintKnown_ = false;
        if (show) show(e);
    }
    if (next_ >= rules.Events().size()) {
        rules.ClearEvents();
        next_ = 0;
    }
}

void RulesPlayback::KeepUp(RulesCore& rules, bool inPlay, const Show& show) {
    if (!inPlay || !CaughtUp(rules) || rules.State() != RulesState::Playing) return;
    const double behind = shown_ - rules.Time();
    if (behind >= kFrame - kSameTime) {
        // Only whole frames are handed over: 0.04 s behind is 2.4 frames, so 2 run and about 0.007
        // s stays for a later call.
        rules.IdleFrames(static_cast<int>(std::floor((behind + kSameTime) / kFrame)));
        ShowDue(rules, show);
    }
    // Checked anew, because the idle frames may have recorded events or ended play.
    if (CaughtUp(rules) && rules.State() == RulesState::Playing && !HasMove(rules) &&
        rules.Time() + kSameTime >= restSince_ + RulesCore::kReshuffleAfter) {
        rules.ReshuffleNow();
        ShowDue(rules, show);
    }
}

bool RulesPlayback::Advance(RulesCore& rules, double seconds, bool inPlay, const Show& show) {
    shown_ += seconds;
    ShowDue(rules, show);
    bool rested = false;
    if (showing_ && CaughtUp(rules)) {
        showing_ = false;
        restSince_ = rules.Time();
        rested = true;
    }
    KeepUp(rules, inPlay, show);
    // What the rules did from here (the idle clock, a reshuffle) is shown as the next action.
    if (!CaughtUp(rules)) showing_ = true;
    return rested;
}

double RulesPlayback::QuietSeconds(const RulesCore& rules, bool inPlay) const {
    double until = 0;
    if (!CaughtUp(rules)) {
        until = rules.Time();
        if (next_ < rules.Events().size()) until = std::min(until, rules.Events()[next_].time);
    } else {
        if (!inPlay || rules.State() != RulesState::Playing) return std::numeric_limits<double>::infinity();
        until = rules.NextDue();
        if (!HasMove(rules)) until = std::min(until, restSince_ + RulesCore::kReshuffleAfter);
    }
    // With 2.0 shown, the next event at 2.2 and the rules at 2.5, this gives just under 0.2;
    // ShowDue allows the same tolerance, so the event is due by then.
    return std::max(0.0, until - shown_ - kSameTime);
}

}  // namespace game
