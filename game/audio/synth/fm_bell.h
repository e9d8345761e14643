#pragma once
// Two-operator FM bells and chimes: a non-integer modulator ratio gives the inharmonic,
// glassy partials of a bell, and a decaying index makes the strike bright and the tail pure.
#include "game/audio/synth/synth_types.h"

namespace game::synth {

struct BellShape {
    float frequency = 880.0f;
    float duration = 1.0f;  // seconds to about -60 dB
    float amplitude = 0.5f;
    float ratio = 3.5f;       // modulator / carrier frequency
    float index = 2.5f;       // modulation depth at the strike
    float indexDecay = 0.3f;  // seconds for the brightness to fade
};

// Adds one bell strike into `out` starting at sample `start`; grows `out` if needed.
void AddBell(Buffer& out, size_t start, const BellShape& bell);

}  // namespace game::synth
