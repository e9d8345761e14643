#include "engine/core/random.h"

namespace engine {

namespace {

uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

// splitmix64: tiny, fast and the same on every platform and standard library.
uint64_t RandomStream::NextBits() { return Mix(state_ += 0x9E3779B97F4A7C15ull); }

void RandomStream::Seed(uint64_t seed) { state_ = seed * 0x2545F4914F6CDD1Dull + 0x9E3779B97F4A7C15ull; }

int RandomStream::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextBits() % span));
}

float RandomStream::Value() { return static_cast<float>(NextBits() >> 40) / static_cast<float>((1ull << 24) - 1); }

float RandomStream::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vec2 RandomStream::InsideUnitCircle() {
    for (;;) {
        Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

void Random::Seed(uint64_t seed) {
    seed_ = seed;
    rules_.Seed(seed);
    // Hashed with a salt rather than offset, so the looks' sequence is no shifted copy of the
    // rules' one for any neighbouring seed.
    looks_.Seed(Mix(seed ^ 0x6C6F6F6B73ull));
}

}  // namespace engine
