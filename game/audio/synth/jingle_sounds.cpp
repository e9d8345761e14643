// Little tunes: stars, the level-complete cheer and fanfare, and the game-over phrases.
#include "game/audio/synth/drums.h"
#include "game/audio/synth/effect_recipe.h"
#include "game/audio/synth/fm_bell.h"
#include "game/audio/synth/instruments.h"
#include "game/audio/synth/mixer.h"
#include "game/audio/synth/notation.h"
#include "game/audio/synth/pluck.h"
#include "game/audio/synth/synth_random.h"
#include "game/audio/synth/tone.h"

namespace game::synth {

namespace {

float Hz(const char* name) { return NoteFrequency(NoteNumber(name)); }

// A scatter of tiny high glints around a moment.
void AddSparkle(Buffer& out, float at, int count, uint64_t seed) {
    SynthRandom random(seed);
    for (int i = 0; i < count; ++i) {
        const float when = at + 0.035f * static_cast<float>(i) + random.Range(0.0f, 0.02f);
        AddBell(out, Samples(when),
                {random.Range(2800.0f, 5200.0f), 0.18f, random.Range(0.05f, 0.1f), 2.0f, 0.6f, 0.04f});
    }
}

// The i-th star of the result menu: each a step up the chord, so three in a row climb.
Buffer Star(uint64_t seed, const char* note) {
    Buffer out;
    AddBell(out, 0, {Hz(note), 0.8f, 0.5f, 3.0f, 2.2f, 0.12f});
    AddBell(out, 0, {Hz(note) * 2.0f, 0.4f, 0.15f, 3.0f, 1.0f, 0.08f});
    AddSparkle(out, 0.04f, 6, seed);
    AddRoom(out, 0.3f, 0.3f);
    return out;
}
Buffer Star0(uint64_t seed) { return Star(seed, "E6"); }
Buffer Star1(uint64_t seed) { return Star(seed, "G6"); }
Buffer Star2(uint64_t seed) { return Star(seed, "C7"); }

// A star earned during play: a quick two-note twinkle.
Buffer GetStarIngredient(uint64_t seed) {
    Buffer out;
    AddBell(out, 0, {Hz("G6"), 0.35f, 0.4f, 2.0f, 1.5f, 0.06f});
    AddBell(out, Samples(0.08f), {Hz("D7"), 0.45f, 0.4f, 2.0f, 1.5f, 0.06f});
    AddSparkle(out, 0.1f, 4, seed);
    AddRoom(out, 0.25f, 0.25f);
    return out;
}

// Goal met: a bright harp run up the chord, capped by a bell.
Buffer CompleteCheer(uint64_t seed) {
    Buffer out;
    SynthRandom random(seed);
    const char* notes[] = {"G4", "C5", "E5", "G5", "C6"};
    for (int i = 0; i < 5; ++i) {
        AddPluck(out, Samples(0.07f * static_cast<float>(i)), {Hz(notes[i]), 0.9f, 0.5f, 0.6f, 0.996f}, random);
    }
    AddBell(out, Samples(0.35f), {Hz("E6"), 0.6f, 0.3f, 3.0f, 1.5f, 0.1f});
    AddRoom(out, 0.3f, 0.3f);
    return out;
}

// A brass chord: saws whose filter opens as the player blows into the note.
void AddBrass(Buffer& out, float at, float midi, float held, float amplitude) {
    for (float detune : {0.997f, 1.003f}) {
        ToneShape horn{.wave = Waveform::Saw,
                       .frequency = NoteFrequency(midi) * detune,
                       .held = held,
                       .env = {0.03f, 0.15f, 0.75f, 0.25f},
                       .amplitude = amplitude,
                       .filter = FilterMode::LowPass,
                       .cutoff = 500.0f,
                       .endCutoff = 2600.0f,
                       .q = 0.9f,
                       .vibratoRate = 5.0f,
                       .vibratoDepth = 0.08f,
                       .vibratoDelay = 0.3f};
        AddTone(out, Samples(at), horn);
    }
}

// Level complete: a pick-up of three quick notes into a held major chord over a drum roll.
Buffer CompleteFanfare(uint64_t seed) {
    Buffer out;
    const char* pickup[] = {"G4", "C5", "E5"};
    for (int i = 0; i < 3; ++i) AddBrass(out, 0.12f * static_cast<float>(i), NoteNumber(pickup[i]), 0.08f, 0.18f);
    AddBrass(out, 0.36f, NoteNumber("G5"), 0.3f, 0.2f);
    AddBrass(out, 0.36f, NoteNumber("E5"), 0.3f, 0.12f);
    for (const char* note : {"C4", "E4", "G4", "C5", "E5", "G5", "C6"})
        AddBrass(out, 0.72f, NoteNumber(note), 1.1f, 0.1f);
    for (int i = 0; i < 6; ++i)
        AddFrameDrum(out, Samples(0.36f + 0.06f * static_cast<float>(i)), 0.15f + 0.04f * static_cast<float>(i),
                     seed + static_cast<uint64_t>(i));
    AddKick(out, Samples(0.72f), 0.7f, seed + 9);
    AddTambourine(out, Samples(0.72f), 0.3f, seed + 10);
    AddSparkle(out, 0.75f, 8, seed + 11);
    AddRoom(out, 0.3f, 0.6f);
    return out;
}

// Out of moves: an "uh-oh" of two falling notes.
Buffer GameOverPrompt(uint64_t seed) {
    Buffer out;
    MixInto(out, Flute(NoteNumber("G4"), 0.16f, 1.0f, seed), 0);
    MixInto(out, Flute(NoteNumber("D4"), 0.38f, 1.0f, seed + 1), Samples(0.2f));
    ToneShape low{.wave = Waveform::Triangle,
                  .frequency = Hz("G3"),
                  .endFrequency = Hz("D3"),
                  .held = 0.5f,
                  .env = {0.02f, 0.2f, 0.6f, 0.2f},
                  .amplitude = 0.25f};
    AddTone(out, 0, low);
    AddRoom(out, 0.25f, 0.3f);
    return out;
}

// Level lost: a slow phrase down an A minor line, ending on a low harp chord.
Buffer GameOverPhrase(uint64_t seed) {
    Buffer out;
    const char* notes[] = {"E5", "D5", "C5", "B4"};
    for (int i = 0; i < 4; ++i)
        MixInto(out, Flute(NoteNumber(notes[i]), 0.17f, 0.9f, seed + static_cast<uint64_t>(i)),
                Samples(0.18f * static_cast<float>(i)));
    MixInto(out, Flute(NoteNumber("A4"), 0.35f, 0.9f, seed + 5), Samples(0.72f));
    SynthRandom random(seed + 6);
    const char* chord[] = {"A2", "E3", "A3", "C4"};
    for (int i = 0; i < 4; ++i)
        AddPluck(out, Samples(0.72f + 0.03f * static_cast<float>(i)), {Hz(chord[i]), 0.5f, 0.35f, 0.3f, 0.995f},
                 random);
    AddRoom(out, 0.25f, 0.2f);
    return out;
}

constexpr EffectRecipe kRecipes[] = {
    {"star/0", &Star0, 0.0f},
    {"star/1", &Star1, 0.0f},
    {"star/2", &Star2, 0.0f},
    {"gameOver/0", &GameOverPrompt, 0.0f},
    {"gameOver/1", &GameOverPhrase, 0.0f},
    {"getStarIngr", &GetStarIngredient, -1.0f},
    {"complete/0", &CompleteCheer, 0.0f},
    {"complete/1", &CompleteFanfare, 1.0f},
};

}  // namespace

std::span<const EffectRecipe> JingleRecipes() { return kRecipes; }

}  // namespace game::synth
