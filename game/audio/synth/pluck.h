#pragma once
// A plucked string (Karplus-Strong): a burst of shaped noise circulating in a tuned delay
// line with a gentle loss filter, for harps, guitars, mandolins and plucked basses.
#include "game/audio/synth/synth_random.h"
#include "game/audio/synth/synth_types.h"

namespace game::synth {

struct PluckShape {
    float frequency = 220.0f;
    float duration = 1.5f;  // rendered length; the string is damped over the last 60 ms
    float amplitude = 0.5f;
    float brightness = 0.5f;  // 0 = dull felt pluck, 1 = bright pick
    float sustain = 0.996f;   // loop gain per period; lower dies sooner
};

// Adds one pluck into `out` at sample `start`; grows `out` if needed.
void AddPluck(Buffer& out, size_t start, const PluckShape& pluck, SynthRandom& random);

}  // namespace game::synth
