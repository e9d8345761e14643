/*
 * Renders single notes into new buffers. Flute and Accordion compute every sample in a loop,
 * shaping sine partials or oscillators with EnvelopeAt, while the other three layer ready-made
 * plucks and tones. Pitches arrive as note numbers and become hertz through NoteFrequency before
 * any detuning or filter tuning. Randomness comes from the seed passed in, so Accordion, which
 * draws none, takes no seed.
 */
#include "game/audio/synth/instruments.h"

#include <algorithm>
#include <cmath>

#include "game/audio/synth/envelope.h"
#include "game/audio/synth/filter.h"
#include "game/audio/synth/oscillator.h"
#include "game/audio/synth/pluck.h"
#include "game/audio/synth/synth_random.h"
#include "game/audio/synth/tone.h"

namespace game::synth {

Buffer Flute(float midiNote, float seconds, float velocity, uint64_t seed) {
    const Adsr env{0.07f, 0.2f, 0.8f, 0.16f};
    // The buffer also covers the release: a 1 s note takes 1.16 s.
    const size_t length = Samples(EnvelopeLength(env, seconds));
    Buffer out(length);
    SynthRandom random(seed);
    Biquad breath;
    const float hz = NoteFrequency(midiNote);
    // Centring the noise band on the second harmonic makes the breath follow the pitch.
    breath.SetBandPass(hz * 2.0f, 4.0f);
    float phase = 0.0f;
    for (size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // A player scoops up into the note and adds vibrato only once it has settled.
        const float scoop = -0.25f * std::exp(-t * 40.0f);
        // Depth is in semitones: zero until 0.25 s, 0.06 at 0.4 s and the full 0.12 from 0.55 s.
        const float vibrato = 0.12f * std::min(1.0f, std::max(0.0f, t - 0.25f) / 0.3f) * std::sin(kTwoPi * 5.2f * t);
        // Adding up phase lets the pitch bend without a jump in the wave; dividing by 12 turns
        // semitones into octaves for exp2.
        phase += hz * std::exp2((scoop + vibrato) / 12.0f) / kSampleRate;
        if (phase >= 1.0f) phase -= 1.0f;
        const float p = kTwoPi * phase;
        const float tone = std::sin(p) + 0.25f * std::sin(2.0f * p) + 0.1f * std::sin(3.0f * p) +
                           0.03f * std::sin(4.0f * p);
        // Breath starts at 0.58 and settles towards 0.18, giving a chiff at the onset.
        const float air = breath.Process(random.Bipolar()) * (0.18f + 0.4f * std::exp(-t * 18.0f));
        out[i] = velocity * 0.5f * EnvelopeAt(env, t, seconds) * (tone + air);
    }
    return out;
}

Buffer Accordion(float midiNote, float seconds, float velocity, bool soft) {
    const Adsr env = soft ? Adsr{0.35f, 0.3f, 0.85f, 0.6f} : Adsr{0.03f, 0.1f, 0.8f, 0.12f};
    const size_t length = Samples(EnvelopeLength(env, seconds));
    Buffer out(length);
    const float hz = NoteFrequency(midiNote);
    // Two reeds a few cents apart beat gently: the musette shimmer of a folk accordion.
    Oscillator reedA(soft ? Waveform::Triangle : Waveform::Saw);
    Oscillator reedB(Waveform::Saw);
    Oscillator reedLow(Waveform::Square);
    // The reeds sit 0.7 percent apart, so at 440 Hz they beat about three times a second.
    reedA.SetFrequency(hz * 0.9965f);
    reedB.SetFrequency(hz * 1.0035f);
    reedLow.SetFrequency(hz * 0.5f);
    reedB.SetPhase(0.37f);
    Biquad tone;
    // The cutoff tracks the note up to a cap: for the soft voice 220 Hz gives 660, but 440 Hz
    // gives 900 rather than 1320.
    tone.SetLowPass(soft ? std::min(900.0f, hz * 3.0f) : std::min(2400.0f, hz * 6.0f), 0.6f);
    for (size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float bellows = 1.0f + 0.06f * std::sin(kTwoPi * 4.6f * t);
        const float v = reedA.Next() + (soft ? 0.35f : 0.8f) * reedB.Next() + 0.25f * reedLow.Next();
        out[i] = velocity * 0.3f * bellows * EnvelopeAt(env, t, seconds) * tone.Process(v);
    }
    return out;
}

Buffer Bass(float midiNote, float seconds, float velocity, uint64_t seed) {
    SynthRandom random(seed);
    const float hz = NoteFrequency(midiNote);
    Buffer out;
    AddPluck(out, 0, {hz, seconds + 0.25f, 0.5f * velocity, 0.15f, 0.994f}, random);
    ToneShape body;
    body.frequency = hz;
    body.held = seconds;
    body.env = {0.006f, 0.35f, 0.55f, 0.2f};
    body.amplitude = 0.45f * velocity;
    AddTone(out, 0, body);
    return out;
}

Buffer Harp(float midiNote, float velocity, uint64_t seed) {
    SynthRandom random(seed);
    const float hz = NoteFrequency(midiNote);
    Buffer out;
    AddPluck(out, 0, {hz, 2.2f, 0.45f * velocity, 0.5f, 0.997f}, random);
    return out;
}

Buffer Mandolin(float midiNote, float seconds, float velocity, uint64_t seed) {
    SynthRandom random(seed);
    const float hz = NoteFrequency(midiNote);
    // Short notes still ring for half a second: 0.1 s gives 0.5, while 0.4 s gives 0.7.
    const float ring = std::max(0.5f, seconds + 0.3f);
    Buffer out;
    AddPluck(out, 0, {hz * 0.998f, ring, 0.35f * velocity, 0.65f, 0.993f}, random);
    AddPluck(out, Samples(0.004f), {hz * 1.002f, ring, 0.3f * velocity, 0.6f, 0.993f}, random);
    return out;
}

}  // namespace game::synth
