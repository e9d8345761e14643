#pragma once
// BoardPlayer: the component that shows the rules' events on the board, frame by frame, at the
// game time the rules did them (rules_playback.h has the timing).
#include "engine/core/component.h"
#include "game/rules/rules_playback.h"

namespace game {

class Board;

class BoardPlayer : public engine::Component {
public:
    Board* board = nullptr;
    RulesPlayback playback;

    // Everything the rules did has been shown.
    bool CaughtUp() const;
    // The events due by now shown, and at rest the rules' clock kept up.
    void Step() { Advance(0); }

protected:
    void Update() override;
    // Frames in which nothing falls due can be jumped over by the fast-forward.
    int QuietFrames(int frames, float dt, float unscaledDt) const override;
    void SkipFrames(int frames, float dt, float unscaledDt) override;

private:
    void Advance(double seconds);
    bool InPlay() const;
};

}  // namespace game
