#pragma once
// RewardIcon: the picture of the reward notice: gems (0) or lives (1).
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Image;
}

namespace game {

class RewardIcon : public engine::Component {
public:
    std::vector<std::string> sprites{"Sprites/ui/icon_gem", "Sprites/ui/icon_heart"};
    engine::Image* icon = nullptr;

    void SetIconSprite(int i);
};

}  // namespace game
