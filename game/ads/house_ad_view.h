#pragma once
// The on-screen part of a house ad: the close button's delay and the taps.
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/routine/routine.h"

namespace game {

class HouseAdView : public engine::Component {
public:
    engine::GameObject* closeButton = nullptr;  // interstitials only; off until closeDelay has passed
    float closeDelay = 2;
    // A shown interstitial stays up until the player closes it, whoever let go of it.
    std::shared_ptr<void> keepAlive;

protected:
    void Start() override;

private:
    engine::Routine RevealClose();
};

}  // namespace game
