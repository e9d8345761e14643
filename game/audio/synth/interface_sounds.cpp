// Menu and counter sounds: clicks, swishes, warnings and the till.
#include <iterator>

#include "game/audio/synth/drums.h"
#include "game/audio/synth/effect_recipe.h"
#include "game/audio/synth/fm_bell.h"
#include "game/audio/synth/instruments.h"
#include "game/audio/synth/mixer.h"
#include "game/audio/synth/notation.h"
#include "game/audio/synth/synth_random.h"
#include "game/audio/synth/tone.h"

namespace game::synth {

namespace {

Buffer Click(uint64_t seed) {
    Buffer out;
    AddWoodKnock(out, 0, 1250.0f, 0.8f, seed);
    ToneShape blip{.frequency = 2600.0f,
                   .endFrequency = 2100.0f,
                   .held = 0.012f,
                   .env = {0.001f, 0.01f, 0.4f, 0.02f},
                   .amplitude = 0.2f};
    AddTone(out, 0, blip);
    return out;
}

// A breath of air through a band-pass that sweeps up (opening) or down (closing).
Buffer Swish(uint64_t seed, float from, float to, float held) {
    Buffer out;
    // Attack and decay together fill the held time, so the level is already down to 0.6 when the
    // release starts: held 0.2 gives 0.12 s up and 0.08 s down.
    ToneShape air{.wave = Waveform::Noise,
                  .held = held,
                  .env = {held * 0.6f, held * 0.4f, 0.6f, 0.12f},
                  .amplitude = 0.9f,
                  .filter = FilterMode::BandPass,
                  .cutoff = from,
                  .endCutoff = to,
                  .q = 1.4f};
    AddTone(out, 0, air, seed);
    // A faint tone follows the sweep an octave below it, giving the noise a hint of pitch.
    ToneShape whistle{.frequency = from * 0.5f,
                      .endFrequency = to * 0.5f,
                      .held = held,
                      .env = {held * 0.7f, 0.05f, 0.5f, 0.1f},
                      .amplitude = 0.05f};
    AddTone(out, 0, whistle);
    return out;
}
Buffer SwishOpen(uint64_t seed) { return Swish(seed, 450.0f, 3800.0f, 0.2f); }
Buffer SwishClose(uint64_t seed) { return Swish(seed, 3200.0f, 500.0f, 0.16f); }

// Few moves left: a marimba figure that asks for attention without alarm.
Buffer Alert(uint64_t) {
    Buffer out;
    const float notes[] = {NoteNumber("A5"), NoteNumber("E5"), NoteNumber("A5")};
    for (int i = 0; i < 3; ++i) {
        // Strikes fall at 0, 0.13 and 0.26 s and each rings for 0.45 s, so they overlap and
        // AddBell sums them.
        AddBell(out, Samples(0.13f * static_cast<float>(i)), {NoteFrequency(notes[i]), 0.45f, 0.5f, 4.0f, 1.2f, 0.05f});
        AddBell(out, Samples(0.13f * static_cast<float>(i)),
                {NoteFrequency(notes[i]) * 2.0f, 0.2f, 0.08f, 1.0f, 0.5f, 0.05f});
    }
    return out;
}

// Time running out: a clock's tick-tock, then a small bell.
Buffer TimeOut(uint64_t seed) {
    Buffer out;
    // Knocks at 0, 0.15, 0.3 and 0.45 s alternate high and low, each with its own seed.
    for (int i = 0; i < 4; ++i)
        AddWoodKnock(out, Samples(0.15f * static_cast<float>(i)), i % 2 == 0 ? 1900.0f : 1400.0f, 0.7f,
                     seed + static_cast<uint64_t>(i));
    // The bells enter at 0.62 s, close to the 0.6 s where a fifth knock would fall, so the beat
    // carries on.
    AddBell(out, Samples(0.62f), {NoteFrequency(NoteNumber("C6")), 0.7f, 0.45f, 3.5f, 2.0f, 0.15f});
    AddBell(out, Samples(0.62f), {NoteFrequency(NoteNumber("G6")), 0.5f, 0.2f, 3.5f, 1.5f, 0.1f});
    return out;
}

// Cha-ching: the drawer's rattle, the register's bell and a spill of coins.
Buffer Cash(uint64_t seed) {
    Buffer out;
    SynthRandom random(seed);
    ToneShape drawer{.wave = Waveform::Noise,
                     .held = 0.05f,
                     .env = {0.002f, 0.04f, 0.3f, 0.04f},
                     .amplitude = 0.5f,
                     .filter = FilterMode::BandPass,
                     .cutoff = 2500.0f,
                     .endCutoff = 1200.0f,
                     .q = 2.0f};
    AddTone(out, 0, drawer, seed);
    AddWoodKnock(out, Samples(0.04f), 900.0f, 0.5f, seed + 1);
    // AddBell caps the index by pitch: here 3.0 becomes (16000 - 2637) / 3718 - 2, about 1.59, and
    // in the next bell 2.0 drops to about 0.16.
    AddBell(out, Samples(0.08f), {2637.0f, 0.8f, 0.45f, 1.41f, 3.0f, 0.2f});
    AddBell(out, Samples(0.08f), {3951.0f, 0.6f, 0.25f, 1.41f, 2.0f, 0.15f});
    for (int i = 0; i < 7; ++i) {
        // Coins come every 45 ms plus up to 20 ms of jitter, so they sound spilled yet stay in
        // order.
        const float at = 0.14f + 0.045f * static_cast<float>(i) + random.Range(0.0f, 0.02f);
        // Braces evaluate left to right, so pitch is drawn before loudness; reordering the draws
        // changes the sound for a given seed. Coins above about 4190 Hz have their index capped to
        // zero and ring as pure sines.
        AddBell(out, Samples(at),
                {random.Range(3800.0f, 6000.0f), 0.12f, random.Range(0.06f, 0.12f), 1.41f, 1.0f, 0.03f});
    }
    AddRoom(out, 0.15f, 0.3f);
    return out;
}

// A swap that does not match: a soft two-note "bonk", low and round so it does not scold.
Buffer WrongMatch(uint64_t) {
    Buffer out;
    const float notes[] = {NoteNumber("E4"), NoteNumber("B3")};
    for (int i = 0; i < 2; ++i) {
        // Starting 6 percent sharp, about a semitone, and sliding down makes the note sag.
        ToneShape bonk{.wave = Waveform::Square,
                       .frequency = NoteFrequency(notes[i]) * 1.06f,
                       .endFrequency = NoteFrequency(notes[i]),
                       .held = 0.07f,
                       .env = {0.003f, 0.05f, 0.5f, 0.07f},
                       .amplitude = 0.35f,
                       .filter = FilterMode::LowPass,
                       .cutoff = 1400.0f,
                       .endCutoff = 500.0f};
        AddTone(out, Samples(0.11f * static_cast<float>(i)), bonk);
    }
    return out;
}

// No move left: a falling three-note "hmm" on the flute, before the board is reshuffled.
Buffer NoMatch(uint64_t seed) {
    Buffer out;
    // Left as note numbers, because Flute does the conversion to hertz.
    const float notes[] = {NoteNumber("G5"), NoteNumber("E5"), NoteNumber("C5")};
    const float lengths[] = {0.14f, 0.14f, 0.4f};
    float at = 0.0f;
    for (int i = 0; i < 3; ++i) {
        MixInto(out, Flute(notes[i], lengths[i], 0.9f, seed + static_cast<uint64_t>(i)), Samples(at));
        // Starts land at 0, 0.16 and 0.32 s; the flute's 0.16 s release runs past each 0.02 s gap
        // and joins the notes.
        at += lengths[i] + 0.02f;
    }
    AddRoom(out, 0.2f, 0.3f);
    return out;
}

// Renderers share one signature so they fit one table, which is why Alert and WrongMatch accept a
// seed they ignore.
constexpr EffectRecipe kRecipes[] = {
    {"click", &Click, -2.0f},           {"swish/0", &SwishOpen, -3.0f},
    {"swish/1", &SwishClose, -3.0f},    {"alert", &Alert, 0.0f},
    {"timeOut", &TimeOut, 0.0f},        {"cash", &Cash, 0.0f},
    {"wrongMatch", &WrongMatch, -1.0f}, {"noMatch", &NoMatch, 0.0f},
};

}  // namespace

// The span refers to a static array, so it stays valid for the whole run.
std::span<const EffectRecipe> InterfaceSoundRecipes() { return kRecipes; }

}  // namespace game::synth
