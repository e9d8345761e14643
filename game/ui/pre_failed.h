#pragma once
// PreFailed: the price, the button picture and the goal marks of the failed offer.
#include <array>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Image;
}

namespace game {

class PreFailed : public engine::Component {
public:
    // Button picture for a moves limit (entry 0) and a time limit (entry 1).
    std::array<std::string, 2> buyButtons{"Sprites/ui/button_green", "Sprites/ui/button_yellow"};
    engine::Image* buyButton = nullptr;
    // Gem price of the continue; copied from the game flow when shown.
    int FailedCost = 12;

    // Ticks "Banner/Targets/TargetCheck<n>" or "TargetUnCheck<n>" for the two goal lines.
    void SetTargets();

protected:
    void OnEnable() override;
};

}  // namespace game
