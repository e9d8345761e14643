#pragma once
// BoostAnimation: the effect object of a tap boost (Bomb, Random_color) over the tapped piece.
// Its animation shows the burst (ShowEffect) and, at its end, applies the boost (OnFinished).
#include "engine/core/component.h"
#include "game/profile/boost_type.h"

namespace game {

class Square;

class BoostAnimation : public engine::Component {
public:
    Square* square = nullptr;  // the cell of the tapped piece

    void ShowEffect();
    void OnFinished(BoostType boostType);
};

// Registers "Prefabs/Effects/bomb", "Prefabs/Effects/random_color_item" and
// "Prefabs/Effects/CircleExpl". Safe to call again.
void RegisterBoostTemplates();

}  // namespace game
