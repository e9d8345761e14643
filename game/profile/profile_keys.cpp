/*
 * Turns level numbers and boost kinds into store keys; the fixed keys are constants in the header.
 */
#include "game/profile/profile_keys.h"

#include <fmt/format.h>

namespace game {

const char* BoostName(BoostType boostType) {
    switch (boostType) {
        case BoostType::ExtraMoves: return "ExtraMoves";
        case BoostType::Packages: return "Packages";
        case BoostType::Stripes: return "Stripes";
        case BoostType::ExtraTime: return "ExtraTime";
        case BoostType::Bomb: return "Bomb";
        case BoostType::Colorful_bomb: return "Colorful_bomb";
        case BoostType::Hand: return "Hand";
        case BoostType::Random_color: return "Random_color";
        case BoostType::None: break;
    }
    // Reached by None and by a number cast to the enum that matches no case, so the caller gets a
    // valid string rather than a null pointer.
    return "";
}

namespace keys {

std::string LevelStars(int number) { return fmt::format("Level.{:03}.StarsCount", number); }
std::string LevelScore(int number) { return fmt::format("Score{}", number); }
std::string Boost(BoostType boostType) { return BoostName(boostType); }

}  // namespace keys
}  // namespace game
