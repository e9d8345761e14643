#pragma once
// One synthesised tone: an oscillator with a pitch sweep, vibrato, an ADSR and an optional
// swept filter. Most effects are a few of these layered.
#include <cstdint>

#include "game/audio/synth/envelope.h"
#include "game/audio/synth/oscillator.h"
#include "game/audio/synth/synth_types.h"

namespace game::synth {

enum class FilterMode { None, LowPass, HighPass, BandPass };

struct ToneShape {
    Waveform wave = Waveform::Sine;
    float frequency = 440.0f;
    float endFrequency = 0.0f;  // 0 = no sweep; the sweep is exponential over `held`
    float held = 0.1f;          // seconds before the release
    Adsr env;
    float amplitude = 0.5f;
    float pulseWidth = 0.5f;
    FilterMode filter = FilterMode::None;
    float cutoff = 2000.0f;
    float endCutoff = 0.0f;  // 0 = fixed; otherwise exponential over the whole tone
    float q = 0.707f;
    float vibratoRate = 0.0f;   // Hz
    float vibratoDepth = 0.0f;  // semitones
    float vibratoDelay = 0.0f;  // seconds before vibrato fades in
};

// Adds the tone into `out` at sample `start`, growing `out` as needed.
void AddTone(Buffer& out, size_t start, const ToneShape& tone, uint64_t noiseSeed = 1);
// Seconds from start to silence.
inline float ToneLength(const ToneShape& tone) { return tone.held + tone.env.release; }

}  // namespace game::synth
