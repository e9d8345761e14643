#pragma once
// The game's two random sources, both seeded once from --seed; the same seed replays the same game.
// Random is the rules' stream: anything that can change the board, a score, a goal, a move or what
// the player is offered. LooksRandom is the stream of what is only seen or heard (breathing, sprite
// variants, flying layers, sound choice, praise words), so a visual change never changes a result.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

// One splitmix64 sequence.
class RandomStream {
public:
    void Seed(uint64_t seed);
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    float Value();  // [0, 1]
    Vec2 InsideUnitCircle();
    uint64_t NextBits();

private:
    uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

class Random {
public:
    // Seeds both streams: the rules' from the seed, the looks' from a value derived from it.
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed() { return seed_; }
    static int Range(int minInclusive, int maxExclusive) { return rules_.Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return rules_.Range(minInclusive, maxInclusive); }
    static float Value() { return rules_.Value(); }
    static Vec2 InsideUnitCircle() { return rules_.InsideUnitCircle(); }
    static uint64_t NextBits() { return rules_.NextBits(); }

private:
    friend class LooksRandom;
    static inline RandomStream rules_{};
    static inline RandomStream looks_{};
    static inline uint64_t seed_ = 1;
};

class LooksRandom {
public:
    static int Range(int minInclusive, int maxExclusive) { return Random::looks_.Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) {
        return Random::looks_.Range(minInclusive, maxInclusive);
    }
    static float Value() { return Random::looks_.Value(); }
    static Vec2 InsideUnitCircle() { return Random::looks_.InsideUnitCircle(); }
    static uint64_t NextBits() { return Random::looks_.NextBits(); }
};

}  // namespace engine
