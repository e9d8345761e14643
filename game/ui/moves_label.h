#pragma once
// MovesLabel: a caption picture that says whether the level counts moves or time.
#include <array>
#include <string>

#include "engine/core/component.h"

namespace game {

class MovesLabel : public engine::Component {
public:
    // Caption for moves (entry 0) and for time (entry 1).
    std::array<std::string, 2> sprites{"Sprites/ui/icon_moves", "Sprites/ui/icon_clock"};

protected:
    void OnEnable() override;
};

}  // namespace game
