/*
 * Synthesises one percussion hit per call, sample by sample, and adds it to what the buffer
 * already holds, so hits may overlap. Each function first grows the buffer to cover the hit, then
 * shapes sines, seeded noise or both with decaying envelopes. Phase, filters and random source are
 * local to the call, so the same arguments add the same hit and no order of calls is needed.
 */
#include "game/audio/synth/drums.h"

#include <algorithm>
#include <cmath>

#include "game/audio/synth/envelope.h"
#include "game/audio/synth/filter.h"
#include "game/audio/synth/synth_random.h"

namespace game::synth {

namespace {
// Only ever lengthens: a hit inside a longer sound must not cut off its end. New samples are zero,
// ready to be added to.
void Grow(Buffer& out, size_t end) {
    if (out.size() < end) out.resize(end, 0.0f);
}
}  // namespace

void AddKick(Buffer& out, size_t start, float amplitude, uint64_t seed) {
    const size_t length = Samples(0.35f);
    Grow(out, start + length);
    SynthRandom random(seed);
    OnePole thump;
    thump.SetLowPass(900.0f);
    float phase = 0.0f;
    for (size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // Pitch falls from 110 to 48 Hz: felt more than heard, soft on small speakers too.
        const float hz = 48.0f + 62.0f * std::exp(-t * 28.0f);
        // Phase is summed in cycles because the pitch moves; sin(kTwoPi * hz * t) with a changing
        // hz would give the wrong frequency.
        phase += hz / kSampleRate;
        const float body = std::sin(kTwoPi * phase) * DecayAt(t, 0.32f);
        const float click = thump.Process(random.Bipolar()) * DecayAt(t, 0.012f);
        // The last factor ramps from 0 to 1 over the first 2 ms, so the hit does not start with a
        // jump.
        out[start + i] += amplitude * (body + 0.4f * click) * std::min(1.0f, t / 0.002f);
    }
}

void AddFrameDrum(Buffer& out, size_t start, float amplitude, uint64_t seed) {
    const size_t length = Samples(0.25f);
    Grow(out, start + length);
    SynthRandom random(seed);
    Biquad skin;
    skin.SetBandPass(1400.0f, 0.9f);
    float phase = 0.0f;
    for (size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // Starts at 250 Hz and has dropped to about 212 Hz after 25 ms.
        const float hz = 190.0f + 60.0f * std::exp(-t * 40.0f);
        phase += hz / kSampleRate;
        const float body = std::sin(kTwoPi * phase) * DecayAt(t, 0.16f);
        const float slap = skin.Process(random.Bipolar()) * DecayAt(t, 0.09f);
        out[start + i] += amplitude * (0.6f * body + 0.9f * slap) * std::min(1.0f, t / 0.001f);
    }
}

void AddShaker(Buffer& out, size_t start, float amplitude, float length, uint64_t seed) {
    // `length`, in seconds, also scales the envelope: at 0.1 s the swell takes the first 30 ms.
    const size_t samples = Samples(length);
    Grow(out, start + samples);
    SynthRandom random(seed);
    Biquad grains;
    grains.SetHighPass(5000.0f, 0.7f);
    OnePole soften;
    soften.SetLowPass(11000.0f);
    for (size_t i = 0; i < samples; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // A quick swell then a fall: the seeds hitting the shell, not a gated hiss.
        const float env = std::min(1.0f, t / (0.3f * length)) * DecayAt(t, length);
        out[start + i] += amplitude * env * soften.Process(grains.Process(random.Bipolar()));
    }
}

void AddTambourine(Buffer& out, size_t start, float amplitude, uint64_t seed) {
    const size_t length = Samples(0.22f);
    Grow(out, start + length);
    SynthRandom random(seed);
    Biquad jingle;
    jingle.SetBandPass(7500.0f, 2.0f);
    Biquad jingle2;
    jingle2.SetBandPass(10500.0f, 3.0f);
    for (size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // One draw feeds both filters, so the two bands belong to the same strike.
        const float n = random.Bipolar();
        // The sine makes the level flutter between half and one and a half times, about seven
        // times during the hit.
        const float env = DecayAt(t, 0.2f) * (1.0f + 0.5f * std::sin(kTwoPi * 32.0f * t));
        out[start + i] += amplitude * env * (jingle.Process(n) + 0.7f * jingle2.Process(n)) * 1.6f;
    }
}

void AddWoodKnock(Buffer& out, size_t start, float frequency, float amplitude, uint64_t seed) {
    const size_t length = Samples(0.09f);
    Grow(out, start + length);
    SynthRandom random(seed);
    Biquad tick;
    // Centred close to the upper mode: for a 260 Hz knock, 702 Hz beside 718 Hz.
    tick.SetBandPass(frequency * 2.7f, 3.0f);
    for (size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // A wood block rings at an inharmonic pair of modes with a very short life.
        const float modes = std::sin(kTwoPi * frequency * t) + 0.45f * std::sin(kTwoPi * frequency * 2.76f * t);
        const float env = DecayAt(t, 0.06f) * std::min(1.0f, t / 0.0008f);
        // Left out of the 0.8 ms ramp in `env`, so the noise gives the knock its hard front.
        const float attack = tick.Process(random.Bipolar()) * DecayAt(t, 0.006f);
        out[start + i] += amplitude * (0.75f * modes * env + 0.8f * attack);
    }
}

}  // namespace game::synth
