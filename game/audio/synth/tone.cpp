/*
 * Renders one enveloped note and adds it to a buffer. Each sample passes from the oscillator
 * through an optional filter and is then scaled by amplitude and envelope. Pitch and cutoff are
 * refreshed at a slower control rate, beginning with sample 0, so both are set before the first
 * sample is drawn.
 */
#include "game/audio/synth/tone.h"

#include <algorithm>
#include <cmath>

#include "game/audio/synth/filter.h"

namespace game::synth {

namespace {
// About 0.7 ms at 44.1 kHz: this spares a power and a filter setup per sample.
constexpr size_t kControlInterval = 32;  // samples between pitch and filter updates

void SetFilter(Biquad& filter, const ToneShape& tone, float cutoff) {
    switch (tone.filter) {
        case FilterMode::LowPass: filter.SetLowPass(cutoff, tone.q); break;
        case FilterMode::HighPass: filter.SetHighPass(cutoff, tone.q); break;
        case FilterMode::BandPass: filter.SetBandPass(cutoff, tone.q); break;
        case FilterMode::None: break;
    }
}
}  // namespace

void AddTone(Buffer& out, size_t start, const ToneShape& tone, uint64_t noiseSeed) {
    const size_t length = Samples(ToneLength(tone));
    if (out.size() < start + length) out.resize(start + length, 0.0f);
    Oscillator osc(tone.wave, noiseSeed);
    osc.SetPulseWidth(tone.pulseWidth);
    Biquad filter;
    const float totalSeconds = ToneLength(tone);
    // An end value of 0 means no sweep: the ratio is 1 and the pitch stays put. The cutoff below
    // works the same way.
    const float pitchRatio = tone.endFrequency > 0.0f ? tone.endFrequency / tone.frequency : 1.0f;
    const float cutoffRatio = tone.endCutoff > 0.0f ? tone.endCutoff / tone.cutoff : 1.0f;
    const float dt = 1.0f / static_cast<float>(kSampleRate);
    for (size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) * dt;
        if (i % kControlInterval == 0) {
            // The pitch sweep ends with the held part and then stays at its target through the
            // release. It moves by ratio: from 440 to 880 Hz, the halfway point is about 622 Hz.
            const float sweep = std::min(1.0f, t / tone.held);
            float hz = tone.frequency * std::pow(pitchRatio, sweep);
            if (tone.vibratoDepth > 0.0f && t > tone.vibratoDelay) {
                // Vibrato grows to full depth over 0.3 s after its delay, so it does not set in
                // abruptly. The depth is in semitones, hence the division by 12.
                const float fadeIn = std::min(1.0f, (t - tone.vibratoDelay) / 0.3f);
                hz *= std::exp2(fadeIn * tone.vibratoDepth / 12.0f * std::sin(kTwoPi * tone.vibratoRate * t));
            }
            osc.SetFrequency(hz);
            // Unlike the pitch, the cutoff sweeps over the whole tone, release included.
            if (tone.filter != FilterMode::None)
                SetFilter(filter, tone, tone.cutoff * std::pow(cutoffRatio, t / totalSeconds));
        }
        float v = osc.Next();
        if (tone.filter != FilterMode::None) v = filter.Process(v);
        // The envelope runs per sample: stepping it would buzz on fast attacks.
        out[start + i] += tone.amplitude * v * EnvelopeAt(tone.env, t, tone.held);
    }
}

}  // namespace game::synth
