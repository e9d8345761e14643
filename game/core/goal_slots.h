#pragma once
// Where the two goal pictures ("Ingr1", "Ingr2") of the level screen's goal panel sit when both
// are shown: x in canvas pixels from the panel's centre, the count to the right of each. A lone
// picture moves to the centre.
namespace game {

inline constexpr float kGoalSlotX[2] = {-105.2f, 33.5f};

}  // namespace game
