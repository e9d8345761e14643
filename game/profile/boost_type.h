#pragma once
// The boosts the player can stock and use. The stock of each is stored under its name, and
// the boost shop's product list is indexed by the value, so the order is fixed.
#include <string>

namespace game {

enum class BoostType : int {
    ExtraMoves = 0,
    Packages,
    Stripes,
    ExtraTime,
    Bomb,
    Colorful_bomb,
    Hand,
    Random_color,
    None,
};

// The boost's name exactly as spelled in the enumeration ("" for None): its stored key.
const char* BoostName(BoostType boostType);

}  // namespace game
