#pragma once
// The goal panel, score bar and boost buttons of the level screen.
#include "engine/core/game_object.h"
#include "game/profile/boost_type.h"

namespace game {

class BoostIcon;
struct GameSceneObjects;

// Builds the boost button children ("Lock", "Indicator", "Indicator/Plus",
// "Indicator/Image/Count", "Indicator/Image/Check") on `button` and makes its press arm it.
BoostIcon& MakeBoostIcon(engine::GameObject& button, BoostType type);

}  // namespace game
