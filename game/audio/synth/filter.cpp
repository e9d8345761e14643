/*
 * Filters a signal one sample at a time. The setters turn a cutoff in hertz into coefficients, and
 * Process applies them while carrying its memory from one call to the next. Setting a new cutoff
 * leaves that memory alone, so it can move in mid-signal, but one object should serve only one
 * signal. Until a setter runs, the default coefficients pass the input through unchanged.
 */
#include "game/audio/synth/filter.h"

#include <algorithm>
#include <cmath>

#include "game/audio/synth/synth_types.h"

namespace game::synth {

namespace {
// Keeps cutoffs inside the band the filters are stable and meaningful in.
float ClampCutoff(float hz) { return std::clamp(hz, 10.0f, 0.45f * static_cast<float>(kSampleRate)); }
}  // namespace

void OnePole::SetLowPass(float cutoffHz) {
    coefficient = 1.0f - std::exp(-kTwoPi * ClampCutoff(cutoffHz) / static_cast<float>(kSampleRate));
    highPass = false;
}

void OnePole::SetHighPass(float cutoffHz) {
    SetLowPass(cutoffHz);
    // Must come after SetLowPass, which clears the flag.
    highPass = true;
}

float OnePole::Process(float input) {
    state += coefficient * (input - state);
    // The high-pass is whatever the low-pass leaves behind.
    return highPass ? input - state : state;
}

void Biquad::Set(float nb0, float nb1, float nb2, float a0, float na1, float na2) {
    // Dividing by a0 here spares Process that term.
    b0 = nb0 / a0;
    b1 = nb1 / a0;
    b2 = nb2 / a0;
    a1 = na1 / a0;
    a2 = na2 / a0;
}

void Biquad::SetLowPass(float cutoffHz, float q) {
    const float w = kTwoPi * ClampCutoff(cutoffHz) / static_cast<float>(kSampleRate);
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    Set((1.0f - c) * 0.5f, 1.0f - c, (1.0f - c) * 0.5f, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
}

void Biquad::SetHighPass(float cutoffHz, float q) {
    const float w = kTwoPi * ClampCutoff(cutoffHz) / static_cast<float>(kSampleRate);
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    Set((1.0f + c) * 0.5f, -(1.0f + c), (1.0f + c) * 0.5f, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
}

void Biquad::SetBandPass(float centreHz, float q) {
    const float w = kTwoPi * ClampCutoff(centreHz) / static_cast<float>(kSampleRate);
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    Set(alpha, 0.0f, -alpha, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
}

float Biquad::Process(float input) {
    // Transposed direct form II: cheap and well behaved when coefficients move per sample.
    const float output = b0 * input + z1;
    // z1 needs the old z2, so this line must run before z2 is overwritten.
    z1 = b1 * input - a1 * output + z2;
    z2 = b2 * input - a2 * output;
    return output;
}

}  // namespace game::synth
