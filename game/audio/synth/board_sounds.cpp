// Sounds of the pieces and cells: landings, pops, breaks, stripes, packages and bombs.
#include "game/audio/synth/drums.h"
#include "game/audio/synth/effect_recipe.h"
#include "game/audio/synth/fm_bell.h"
#include "game/audio/synth/mixer.h"
#include "game/audio/synth/notation.h"
#include "game/audio/synth/synth_random.h"
#include "game/audio/synth/tone.h"

namespace game::synth {

namespace {

// A fruit landing: a soft falling "plop" on a felt knock; the variations differ in size.
Buffer Drop(uint64_t seed, float size) {
    // Dividing each pitch by `size` keeps the intervals and shifts the whole sound: at 1.15 the
    // plop falls from about 452 to 148 Hz and the knock sits near 226 Hz, so a larger size sounds
    // lower.
    Buffer out;
    ToneShape plop{.frequency = 520.0f / size,
                   .endFrequency = 170.0f / size,
                   .held = 0.06f,
                   .env = {0.002f, 0.05f, 0.4f, 0.06f},
                   .amplitude = 0.7f};
    AddTone(out, 0, plop);
    AddWoodKnock(out, 0, 260.0f / size, 0.25f, seed);
    return out;
}
// A recipe's render pointer takes only a seed, so each variation needs a function of its own to
// fix the other arguments.
Buffer Drop0(uint64_t seed) { return Drop(seed, 1.0f); }
Buffer Drop1(uint64_t seed) { return Drop(seed, 1.15f); }
Buffer Drop2(uint64_t seed) { return Drop(seed, 0.88f); }

// A fruit popping: a bubble whose pitch jumps up, with a juicy tick.
Buffer Pop(uint64_t seed, float from, float to) {
    // The layers are tuned from the pitch the bubble ends on, so a new variation needs only two
    // numbers. With `to` at 1300 Hz the noise tick is centred on 2600 Hz and the bell rings at
    // 1950 Hz.
    Buffer out;
    ToneShape bubble{
        .frequency = from, .endFrequency = to, .held = 0.035f, .env = {0.001f, 0.03f, 0.5f, 0.07f}, .amplitude = 0.7f};
    AddTone(out, 0, bubble);
    ToneShape tick{.wave = Waveform::Noise,
                   .held = 0.004f,
                   .env = {0.0005f, 0.004f, 0.3f, 0.01f},
                   .amplitude = 0.3f,
                   .filter = FilterMode::BandPass,
                   .cutoff = to * 2.0f,
                   .q = 2.0f};
    AddTone(out, 0, tick, seed);
    // Starts 20 ms in, while the 35 ms bubble is still held, so the two are heard as one pop.
    AddBell(out, Samples(0.02f), {to * 1.5f, 0.12f, 0.08f, 2.0f, 0.8f, 0.03f});
    return out;
}
// The four pairs rise by nearly the same ratio, between 3.25 and 3.32, so the variations differ in
// pitch while the shape of the jump stays the same.
Buffer Destroy0(uint64_t seed) { return Pop(seed, 400.0f, 1300.0f); }
Buffer Destroy1(uint64_t seed) { return Pop(seed, 470.0f, 1560.0f); }
Buffer Destroy2(uint64_t seed) { return Pop(seed, 350.0f, 1150.0f); }
Buffer Destroy3(uint64_t seed) { return Pop(seed, 540.0f, 1780.0f); }

// An obstacle breaking: crackles of crate wood and turf over a dull thud.
Buffer BlockDestroy(uint64_t seed) {
    Buffer out;
    // Band centres in Hz, one per crack, deliberately out of order so that the cracks do not form
    // a rising or falling line.
    const float centres[] = {1300.0f, 2100.0f, 850.0f, 1600.0f};
    for (int i = 0; i < 4; ++i) {
        ToneShape crack{.wave = Waveform::Noise,
                        .held = 0.01f,
                        .env = {0.001f, 0.01f, 0.4f, 0.035f},
                        .amplitude = 0.9f,
                        .filter = FilterMode::BandPass,
                        .cutoff = centres[i],
                        .q = 3.0f};
        // The cracks start at 0, 28, 56 and 84 ms. Each has its own seed, so that it is not the
        // same noise through another filter.
        AddTone(out, Samples(0.028f * static_cast<float>(i)), crack, seed + static_cast<uint64_t>(i));
    }
    ToneShape thud{.frequency = 160.0f,
                   .endFrequency = 70.0f,
                   .held = 0.06f,
                   .env = {0.002f, 0.06f, 0.4f, 0.08f},
                   .amplitude = 0.6f};
    AddTone(out, 0, thud);
    return out;
}

// A rumble: filtered noise whose brightness falls as it dies, over a sub thump.
void AddBlast(Buffer& out, size_t start, float seconds, float brightness, uint64_t seed) {
    // All three layers begin at `start`, which lets a caller put something before the blast, as
    // BoostBomb does. `brightness` is the cutoff in Hz at the beginning; it closes to 150 Hz
    // whatever the value.
    ToneShape rumble{.wave = Waveform::Noise,
                     .held = seconds,
                     .env = {0.003f, seconds, 0.0f, 0.01f},
                     .amplitude = 0.9f,
                     .filter = FilterMode::LowPass,
                     .cutoff = brightness,
                     .endCutoff = 150.0f,
                     .q = 0.8f};
    AddTone(out, start, rumble, seed);
    // The kick has a fixed length of 0.35 s and does not stretch with `seconds`. It uses seed + 1,
    // so a caller adding noise of its own should keep clear of both seeds.
    AddKick(out, start, 0.9f, seed + 1);
    // Held for half the rumble's time, 0.4 s for a blast of 0.8 s, so the end of the blast is left
    // to the noise.
    ToneShape boom{.frequency = 95.0f,
                   .endFrequency = 36.0f,
                   .held = seconds * 0.5f,
                   .env = {0.003f, seconds * 0.5f, 0.0f, 0.05f},
                   .amplitude = 0.6f};
    AddTone(out, start, boom);
}

Buffer Explosion(uint64_t seed) {
    Buffer out;
    AddBlast(out, 0, 0.8f, 3500.0f, seed);
    // The room comes last because it works on the whole buffer: a layer added after it would stay
    // dry.
    AddRoom(out, 0.2f, 0.3f);
    return out;
}

// A stripe sweeping its line: a zap falling through a filter with a rushing of air.
Buffer StrippedExplosion(uint64_t seed) {
    Buffer out;
    // The cutoff falls along with the pitch, from about 3.1 times the frequency at the start to
    // 2.7 times at the end, so the saw keeps some of its overtones all the way down.
    ToneShape zap{.wave = Waveform::Saw,
                  .frequency = 1600.0f,
                  .endFrequency = 220.0f,
                  .held = 0.22f,
                  .env = {0.003f, 0.2f, 0.3f, 0.12f},
                  .amplitude = 0.35f,
                  .filter = FilterMode::LowPass,
                  .cutoff = 5000.0f,
                  .endCutoff = 600.0f,
                  .q = 1.5f};
    AddTone(out, 0, zap);
    // The only layer that is given the seed.
    ToneShape rush{.wave = Waveform::Noise,
                   .held = 0.25f,
                   .env = {0.02f, 0.2f, 0.4f, 0.15f},
                   .amplitude = 0.5f,
                   .filter = FilterMode::BandPass,
                   .cutoff = 6000.0f,
                   .endCutoff = 900.0f,
                   .q = 1.0f};
    AddTone(out, 0, rush, seed);
    AddRoom(out, 0.18f, 0.25f);
    return out;
}

// The bomb boost: a short fizzing fuse, then the blast.
Buffer BoostBomb(uint64_t seed) {
    Buffer out;
    // The band climbs from 2500 to 4000 Hz, against the falling sweeps of the blasts, so the fuse
    // builds tension before the bang.
    ToneShape fuse{.wave = Waveform::Noise,
                   .held = 0.22f,
                   .env = {0.02f, 0.1f, 0.8f, 0.03f},
                   .amplitude = 0.3f,
                   .filter = FilterMode::BandPass,
                   .cutoff = 2500.0f,
                   .endCutoff = 4000.0f,
                   .q = 1.2f};
    AddTone(out, 0, fuse, seed);
    // Begins 20 ms after the fuse's held part ends. The offset seed makes the blast use seed + 7
    // and its kick seed + 8, both apart from the fuse's noise.
    AddBlast(out, Samples(0.24f), 0.75f, 2800.0f, seed + 7);
    return out;
}

// Random-colour boost: a rising glittering arpeggio.
Buffer BoostColorReplace(uint64_t seed) {
    Buffer out;
    // A C major arpeggio; the notes start 60 ms apart, the last at 240 ms, and each rings on under
    // the next.
    const char* notes[] = {"C6", "E6", "G6", "C7", "E7"};
    for (int i = 0; i < 5; ++i) {
        AddBell(out, Samples(0.06f * static_cast<float>(i)),
                {NoteFrequency(NoteNumber(notes[i])), 0.5f, 0.35f, 3.0f, 1.2f, 0.1f});
    }
    // Held for 0.3 s, so it spans the starts of all five notes, and its band rises with them.
    ToneShape shimmer{.wave = Waveform::Noise,
                      .held = 0.3f,
                      .env = {0.25f, 0.05f, 0.6f, 0.2f},
                      .amplitude = 0.1f,
                      .filter = FilterMode::BandPass,
                      .cutoff = 5000.0f,
                      .endCutoff = 8000.0f,
                      .q = 1.5f};
    AddTone(out, 0, shimmer, seed);
    AddRoom(out, 0.3f, 0.35f);
    return out;
}

// A new striped piece or colour bomb: a rising whirr landing on a bright ding.
Buffer AppearStripedColorBomb(uint64_t) {
    // The seed is unnamed because no layer here uses noise; the parameter stays to fit the
    // recipe's render pointer.
    Buffer out;
    // Climbs two octaves, 330 to 1320 Hz, in the 0.2 s before the bells enter.
    ToneShape whirr{.wave = Waveform::Triangle,
                    .frequency = 330.0f,
                    .endFrequency = 1320.0f,
                    .held = 0.2f,
                    .env = {0.03f, 0.1f, 0.7f, 0.05f},
                    .amplitude = 0.3f,
                    .vibratoRate = 18.0f,
                    .vibratoDepth = 0.4f};
    AddTone(out, 0, whirr);
    // Both bells start exactly where the whirr's held part ends; moving one time means moving the
    // other. The second bell is a fifth above the first, 2349 to 1568 Hz.
    AddBell(out, Samples(0.2f), {1568.0f, 0.45f, 0.45f, 2.0f, 1.5f, 0.08f});
    AddBell(out, Samples(0.2f), {2349.0f, 0.35f, 0.18f, 3.5f, 1.0f, 0.05f});
    AddRoom(out, 0.2f, 0.2f);
    return out;
}

// A new package piece: the knock of a basket being set down and a round bloop.
Buffer AppearPackage(uint64_t seed) {
    Buffer out;
    AddWoodKnock(out, 0, 620.0f, 0.7f, seed);
    // Rises one octave, from 260 to 520 Hz, and enters at 40 ms, while the 90 ms knock is still
    // sounding.
    ToneShape bloop{.wave = Waveform::Triangle,
                    .frequency = 260.0f,
                    .endFrequency = 520.0f,
                    .held = 0.1f,
                    .env = {0.005f, 0.08f, 0.6f, 0.1f},
                    .amplitude = 0.45f};
    AddTone(out, Samples(0.04f), bloop);
    // Enters 10 ms before the bloop's held part ends, about an octave above the pitch it reaches,
    // so it caps the rise.
    AddBell(out, Samples(0.13f), {1046.0f, 0.25f, 0.2f, 2.0f, 1.0f, 0.04f});
    return out;
}

// A package starting to burst: a drum hit under a crunch, falling in pitch.
Buffer DestroyPackage(uint64_t seed) {
    Buffer out;
    AddFrameDrum(out, 0, 0.8f, seed);
    ToneShape crunch{.wave = Waveform::Noise,
                     .held = 0.08f,
                     .env = {0.002f, 0.08f, 0.3f, 0.12f},
                     .amplitude = 0.6f,
                     .filter = FilterMode::BandPass,
                     .cutoff = 1800.0f,
                     .endCutoff = 600.0f,
                     .q = 1.2f};
    // The drum has already used `seed`, so the crunch takes the next one to get different noise.
    AddTone(out, 0, crunch, seed + 1);
    ToneShape drop{.frequency = 320.0f,
                   .endFrequency = 80.0f,
                   .held = 0.15f,
                   .env = {0.002f, 0.15f, 0.2f, 0.1f},
                   .amplitude = 0.5f};
    AddTone(out, 0, drop);
    return out;
}

// The colour bomb: a burst whose sparks cascade down through the scale.
Buffer ColorBombExplosion(uint64_t seed) {
    Buffer out;
    AddBlast(out, 0, 0.6f, 5000.0f, seed);
    // These notes use only C, D, E, G and A, a scale without semitones, so sparks that overlap do
    // not clash.
    const char* notes[] = {"C7", "A6", "G6", "E6", "D6", "C6", "A5", "G5"};
    for (int i = 0; i < 8; ++i) {
        // The first spark waits 50 ms for the front of the blast; the eighth starts at 50 + 7 * 55
        // = 435 ms.
        AddBell(out, Samples(0.05f + 0.055f * static_cast<float>(i)),
                {NoteFrequency(NoteNumber(notes[i])), 0.55f, 0.3f, 3.5f, 1.8f, 0.08f});
    }
    ToneShape whoosh{.wave = Waveform::Noise,
                     .held = 0.4f,
                     .env = {0.01f, 0.4f, 0.2f, 0.3f},
                     .amplitude = 0.25f,
                     .filter = FilterMode::BandPass,
                     .cutoff = 8000.0f,
                     .endCutoff = 700.0f,
                     .q = 0.9f};
    // Seeds `seed` and `seed + 1` are taken by the blast and its kick.
    AddTone(out, 0, whoosh, seed + 3);
    AddRoom(out, 0.25f, 0.35f);
    return out;
}

// The amplitudes inside a render only balance its layers against each other, because mastering
// sets the final level. To make a whole sound louder or softer, change the decibels here.
constexpr EffectRecipe kRecipes[] = {
    {"drop/0", &Drop0, -4.0f},
    {"drop/1", &Drop1, -4.0f},
    {"drop/2", &Drop2, -4.0f},
    {"destroy/0", &Destroy0, -3.0f},
    {"destroy/1", &Destroy1, -3.0f},
    {"destroy/2", &Destroy2, -3.0f},
    {"destroy/3", &Destroy3, -3.0f},
    {"boostBomb", &BoostBomb, 1.0f},
    {"boostColorReplace", &BoostColorReplace, 0.0f},
    {"explosion", &Explosion, 1.0f},
    {"strippedExplosion", &StrippedExplosion, 0.0f},
    {"block_destroy", &BlockDestroy, -2.0f},
    {"appearStipedColorBomb", &AppearStripedColorBomb, -1.0f},
    {"appearPackage", &AppearPackage, -1.0f},
    {"destroyPackage", &DestroyPackage, 0.0f},
    {"colorBombExpl", &ColorBombExplosion, 1.0f},
};

}  // namespace

// The span points into a constant with static storage, so it stays valid for the whole run.
std::span<const EffectRecipe> BoardSoundRecipes() { return kRecipes; }

}  // namespace game::synth
