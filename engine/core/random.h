#pragma once
// The one random source of the game. Seeded once (--seed); the same seed replays the same game.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed() { return seed_; }
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // [0, 1]
    static Vec2 InsideUnitCircle();
    static uint64_t NextBits();

private:
    static inline uint64_t state_ = 0x9E3779B97F4A7C15ull;
    static inline uint64_t seed_ = 1;
};

}  // namespace engine
