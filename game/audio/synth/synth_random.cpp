/*
 * Produces repeatable noise and seeds using integer arithmetic on 64-bit values, where overflow
 * wraps by definition; changing any constant or shift changes every sample drawn from it.
 */
#include "game/audio/synth/synth_random.h"

namespace game::synth {

namespace {
uint64_t SplitMix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
}  // namespace

// An all-zero state would stay zero forever under the shifts and xors, so the lowest bit is forced
// on.
SynthRandom::SynthRandom(uint64_t seed) : state(SplitMix(seed) | 1u) {}

float SynthRandom::NextFloat() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    const uint64_t value = state * 0x2545F4914F6CDD1Dull;
    // Keeps the top 24 bits, which a float holds exactly; the largest result is 16777215 /
    // 16777216, still below 1.
    return static_cast<float>(value >> 40) * (1.0f / 16777216.0f);
}

uint64_t ClipSeed(uint32_t seed, std::string_view name) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    return SplitMix(hash ^ seed);
}

}  // namespace game::synth
