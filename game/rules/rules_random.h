#pragma once
// The rules' own random source: a splitmix64 generator, one 64-bit word of state, so a copy
// of the rules' state is a copy of its future draws too.
#include <cstdint>

namespace game {

class RulesRandom {
public:
    explicit RulesRandom(uint64_t seed = 0) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number in [min, max); min when the range is empty, as the game's picker does.
    int Range(int min, int max) {
        if (max <= min) return min;
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
        return min + static_cast<int>(((Next() >> 32) * span) >> 32);
    }
    // A number in [min, max].
    float Range(float min, float max) {
        const float unit = static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
        return min + (max - min) * unit;
    }

    bool operator==(const RulesRandom&) const = default;

private:
    uint64_t state_;
};

}  // namespace game
