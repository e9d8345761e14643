#pragma once
// HandTutorial: the hand inside the first-level overlay. While the overlay is shown it slides
// from the piece to move one swap length in the swap's direction, at 1 unit a second, over and
// over.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"

namespace game {

class TutorialManager;

class HandTutorial : public engine::Component {
public:
    TutorialManager* tutorialManager = nullptr;
    // Where the fingertip points, relative to the hand's position: the picture is drawn so that
    // this offset lands the finger on the piece.
    static constexpr engine::Vec2 kFingerOffset{0.5f, -1};

    void PrepareAnimateHand();

protected:
    void OnEnable() override { PrepareAnimateHand(); }

private:
    engine::Routine AnimateHand();
    float speed_ = 1;
    engine::Vec2 start_, end_;
    float distance_ = 0;
    float fraction_ = 0;
    double startTime_ = 0;
};

}  // namespace game
