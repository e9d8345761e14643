/*
 * Generates a waveform one sample at a time from a phase counted in cycles. Next reads the wave at
 * the current phase, smooths any jump with PolyBlep and then advances by the increment.
 * SetFrequency changes that increment and leaves the phase alone, so pitch can move mid-note
 * without a click. Until it is called the increment is 0 and the phase stands still.
 */
#include "game/audio/synth/oscillator.h"

#include <cmath>

#include "game/audio/synth/synth_types.h"

namespace game::synth {

float NoteFrequency(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

namespace {
// Residual that rounds off a unit step at phase t (in cycles) one sample wide on each side.
float PolyBlep(float t, float dt) {
    // Just after the jump the residual climbs from -1 to 0; in the branch below, just before the
    // jump, it climbs from 0 to 1. With dt = 0 neither branch is taken for a phase in [0, 1), so
    // there is no division by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}
}  // namespace

Oscillator::Oscillator(Waveform wave, uint64_t noiseSeed) : wave(wave), noise(noiseSeed) {}

void Oscillator::SetFrequency(float hz) { increment = hz / static_cast<float>(kSampleRate); }

float Oscillator::Next() {
    float value = 0.0f;
    switch (wave) {
        case Waveform::Sine: value = std::sin(kTwoPi * phase); break;
        case Waveform::Triangle: value = phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase; break;
        // The saw falls from 1 to -1 at the wrap, so the residual is subtracted: at phase 0 this
        // gives -1 + 1 = 0, the middle of the jump.
        case Waveform::Saw: value = 2.0f * phase - 1.0f - PolyBlep(phase, increment); break;
        case Waveform::Square: {
            value = phase < pulseWidth ? 1.0f : -1.0f;
            value += PolyBlep(phase, increment);
            // Moves the falling edge to phase 0, where PolyBlep expects it: with width 0.5, phase
            // 0.25 becomes 0.75.
            float shifted = phase - pulseWidth;
            if (shifted < 0.0f) shifted += 1.0f;
            value -= PolyBlep(shifted, increment);
            break;
        }
        case Waveform::Noise: value = noise.Bipolar(); break;
    }
    phase += increment;
    // Removes whole cycles, even several at once, and keeps the fraction so the pitch does not
    // drift.
    if (phase >= 1.0f) phase -= std::floor(phase);
    return value;
}

}  // namespace game::synth
