#pragma once
// The synthesiser's own noise source: a tiny seeded generator, so that every clip is the same
// bytes for the same seed without touching the game's random stream.
#include <cstdint>
#include <string_view>

namespace game::synth {

class SynthRandom {
public:
    explicit SynthRandom(uint64_t seed);
    // Uniform in [0, 1).
    float NextFloat();
    // Uniform in [-1, 1).
    float Bipolar() { return NextFloat() * 2.0f - 1.0f; }
    float Range(float low, float high) { return low + (high - low) * NextFloat(); }

private:
    uint64_t state;
};

// A seed for one clip, mixed from the roster seed and the clip's name, so adding a clip never
// changes the others.
uint64_t ClipSeed(uint32_t seed, std::string_view name);

}  // namespace game::synth
