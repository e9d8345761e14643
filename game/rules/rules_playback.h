#pragma once
// RulesPlayback: what of the rules' events has been shown. The rules resolve an action at once
// and run their clock ahead; the playback's clock follows the frames, and each event is shown
// once its game time is reached. When everything is shown the board is at rest: the rules'
// clock then runs with the shown time, in whole 60 fps frames (a time level's seconds, a
// collected piece landing), and a board that has rested a second without a move is reshuffled
// (until then the player may still swap two specials).
//
// The game's scene plays the events on its pieces through it, and a headless run of the same
// scenario plays them on a plain copy of the board, so both see the same thing at the same time.
#include <cstddef>
#include <functional>

#include "game/rules/rules_core.h"

namespace game {

class RulesPlayback {
public:
    using Show = std::function<void(const RulesEvent&)>;

    // Shows from `time` on (a level start).
    void Begin(double time);
    double Shown() const { return shown_; }
    // Everything the rules did has been shown.
    bool CaughtUp(const RulesCore& rules) const;
    // `seconds` more shown: the events due shown through `show`, and at rest, while the level
    // is in play (`inPlay`: the player can act), the rules' clock kept up. True when the board
    // came to rest in this step.
    bool Advance(RulesCore& rules, double seconds, bool inPlay, const Show& show);
    // The seconds that can be shown before anything falls due or the rules must move.
    double QuietSeconds(const RulesCore& rules, bool inPlay) const;
    // The rules' board was set by hand (scenario and debug boards), not by an action.
    void BoardSetByHand() { hintKnown_ = false; }

private:
    void ShowDue(RulesCore& rules, const Show& show);
    void KeepUp(RulesCore& rules, bool inPlay, const Show& show);
    // Whether a swap can make a run. The board at rest changes only by what the rules show,
    // so the search runs once per rest, not on every frame.
    bool HasMove(const RulesCore& rules) const;
    double shown_ = 0;
    size_t next_ = 0;                 // the next event to show
    double restSince_ = 0;            // the rules' time the board last came to rest
    bool showing_ = false;            // events of an action are being shown
    mutable bool hintKnown_ = false;  // hasMove_ holds for the board shown
    mutable bool hasMove_ = false;
};

}  // namespace game
