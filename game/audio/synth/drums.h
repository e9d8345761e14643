#pragma once
// Light percussion shared by the music and the effects: soft kick, frame drum, shaker,
// tambourine and a wooden knock.
#include <cstdint>

#include "game/audio/synth/synth_types.h"

namespace game::synth {

// Each adds one hit into `out` at sample `start` (growing it) with peak about `amplitude`.
void AddKick(Buffer& out, size_t start, float amplitude, uint64_t seed);
void AddFrameDrum(Buffer& out, size_t start, float amplitude, uint64_t seed);
void AddShaker(Buffer& out, size_t start, float amplitude, float length, uint64_t seed);
void AddTambourine(Buffer& out, size_t start, float amplitude, uint64_t seed);
void AddWoodKnock(Buffer& out, size_t start, float frequency, float amplitude, uint64_t seed);

}  // namespace game::synth
