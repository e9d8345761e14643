#pragma once
// BoardPlayer: plays the rules' events on the board at the game time the rules did them. The
// rules resolve a swap at once and run their clock ahead; the player's clock follows the
// frames, and each event is shown in the frame its time is reached. Once everything is shown
// the board is at rest: the rules' clock then runs with the frames (a time level's seconds, a
// collected piece landing), and a board that has rested a second without a move is reshuffled
// (until then the player may still swap two specials).
#include <cstddef>

#include "engine/core/component.h"

namespace game {

class Board;

class BoardPlayer : public engine::Component {
public:
    Board* board = nullptr;
    // The game time shown so far.
    double shown = 0;

    // Shows from `time` on (a level start).
    void Begin(double time);
    // Everything the rules did has been shown.
    bool CaughtUp() const;
    // The events due by now shown, and at rest the rules' clock brought up to the frames.
    void Step();

protected:
    void Update() override;
    // Frames in which no event falls due can be jumped over by the fast-forward.
    int QuietFrames(int frames, float dt, float unscaledDt) const override;
    void SkipFrames(int frames, float dt, float unscaledDt) override;

private:
    void ShowDue();
    // At rest in play: the rules' clock brought up to the frames, and a board without a move
    // reshuffled once it has rested long enough.
    void KeepUp();
    size_t next_ = 0;        // the next event to show
    double restSince_ = 0;   // the rules' time the board last came to rest
    bool showing_ = false;   // events of an action are being shown
};

}  // namespace game
