/*
 * Renders a piece layer by layer into an Arrangement, then has it finish into the caller's clip.
 * The work is a coroutine that yields after each melody note, harmony note and bar of backing, so
 * a caller can spread it over time. RenderLevelTheme runs the same steps to the end in one go. The
 * clip is held by reference, so it must outlive the steps.
 */
#include <iterator>

#include "game/audio/synth/arrangement.h"
#include "game/audio/synth/drums.h"
#include "game/audio/synth/instruments.h"
#include "game/audio/synth/music_themes.h"
#include "game/audio/synth/notation.h"

namespace game::synth {

namespace {
constexpr float kTempo = 112.0f;
constexpr int kBeatsPerBar = 4;

// One chord a bar: 16 bars of 4 beats make 64 beats, about 34.3 s at this tempo. The melody also
// adds up to 64, so a change to one needs the other.
constexpr const char* kChords[] = {"D", "G", "A", "D", "Bm", "G", "A", "A7", "G", "D", "Em", "A", "D", "G", "A", "A"};

constexpr const char* kMelody =
    "F#5:0.5 E5:0.5 D5:0.5 A4:0.5 D5:1 F#5:1 G5:0.5 F#5:0.5 E5:0.5 D5:0.5 B4:1 D5:1 "
    "C#5:0.5 D5:0.5 E5:0.5 C#5:0.5 A4:1 E5:1 F#5:1.5 E5:0.5 D5:2 "
    "B4:0.5 C#5:0.5 D5:0.5 B4:0.5 F#5:1 D5:1 G5:0.5 A5:0.5 G5:0.5 F#5:0.5 E5:1 D5:1 "
    "C#5:0.5 B4:0.5 A4:0.5 B4:0.5 C#5:1 E5:1 A5:2 G5:1 E5:1 "
    "D5:0.5 E5:0.5 G5:1 B5:1 A5:0.5 G5:0.5 F#5:1 A5:1 F#5:0.5 E5:0.5 D5:1 "
    "E5:0.5 F#5:0.5 G5:0.5 E5:0.5 B4:1 G5:1 E5:1.5 C#5:0.5 A4:2 "
    "D5:0.5 F#5:0.5 A5:0.5 F#5:0.5 D5:1 A4:1 B4:0.5 D5:0.5 G5:0.5 D5:0.5 B4:1 G5:1 "
    "A5:0.5 G5:0.5 F#5:0.5 E5:0.5 C#5:0.5 E5:0.5 A4:1 A4:1 C#5:0.5 D5:0.5 E5:1 r:1";

// In the second half a flute holds chord tones under the tune, two a bar.
constexpr const char* kHarmony = "B4:2 D5:2 A4:2 F#4:2 G4:2 B4:2 C#5:2 A4:2 F#4:2 A4:2 B4:2 G4:2 C#5:2 E5:2 C#5:2 r:2";
}  // namespace

SynthSteps RenderLevelThemeSteps(uint64_t seed, SynthClip& out) {
    constexpr int bars = static_cast<int>(std::size(kChords));
    Arrangement song(kTempo, kBeatsPerBar, bars, seed);
    const float beat = song.BeatSeconds();

    for (const Note& note : ParsePhrase(kMelody)) {
        // Notes shorter than a beat are played softer, so the longer ones carry the accents.
        song.Add(
            Mandolin(note.midi, note.beats * beat, song.Velocity(note.beats < 1.0f ? 0.85f : 1.0f), song.NextSeed()),
            note.beat, 1.0f, 0.15f);
        co_yield Step{};
    }
    // The 32 beat offset skips eight bars; the phrase's 16 entries of 2 beats then end exactly at
    // beat 64.
    for (const Note& note : ParsePhrase(kHarmony, 32.0f)) {
        song.Add(Flute(note.midi, note.beats * beat * 0.9f, song.Velocity(0.7f), song.NextSeed()), note.beat, 0.3f,
                 -0.35f);
        co_yield Step{};
    }
    for (int bar = 0; bar < bars; ++bar) {
        const std::vector<float> chord = ChordNotes(kChords[bar]);
        const float barStart = static_cast<float>(bar * kBeatsPerBar);
        // Oom-pah: bass on the strong beats, accordion chords answering on the off beats.
        song.Add(Bass(chord[0] - 12.0f, 0.9f * beat, song.Velocity(1.0f), song.NextSeed()), barStart, 0.6f, 0.0f);
        // With a chord of root, third and fifth, this is root + 7 - 24, five semitones below the
        // bar's first bass note.
        song.Add(Bass(chord[2] - 24.0f, 0.9f * beat, song.Velocity(0.85f), song.NextSeed()), barStart + 2.0f, 0.6f,
                 0.0f);
        for (float offbeat : {1.0f, 3.0f}) {
            for (size_t i = 0; i < chord.size(); ++i) {
                song.Add(Accordion(chord[i] + 12.0f, 0.45f * beat, song.Velocity(0.8f), false), barStart + offbeat,
                         0.2f, -0.4f + 0.25f * static_cast<float>(i));
            }
        }
        for (int step = 0; step < 8; ++step) {
            Buffer shake;
            AddShaker(shake, 0, 1.0f, 0.07f, song.NextSeed());
            // Odd steps are the off beats, shaken nearly twice as loud as the even ones.
            song.Add(shake, barStart + 0.5f * static_cast<float>(step), song.Velocity(step % 2 == 1 ? 0.11f : 0.06f),
                     0.45f);
        }
        Buffer kick;
        AddKick(kick, 0, 1.0f, song.NextSeed());
        song.Add(kick, barStart, song.Velocity(0.3f), 0.0f);
        // One rendered kick serves both beats; only position and level change.
        song.Add(kick, barStart + 2.0f, song.Velocity(0.25f), 0.0f);
        Buffer drum;
        AddFrameDrum(drum, 0, 1.0f, song.NextSeed());
        song.Add(drum, barStart + 1.0f, song.Velocity(0.22f), -0.15f);
        song.Add(drum, barStart + 3.0f, song.Velocity(0.22f), -0.15f);
        if (bar % 2 == 1) {
            Buffer jingle;
            AddTambourine(jingle, 0, 1.0f, song.NextSeed());
            song.Add(jingle, barStart + 3.0f, song.Velocity(0.07f), 0.3f);
        }
        co_yield Step{};
    }
    // Passing on a yield for each inner step keeps the finishing work spread out too.
    SynthSteps finish = song.FinishSteps("music/1", {0.78f, 0.5f, 0.22f}, out);
    while (finish.Next()) co_yield Step{};
}

SynthClip RenderLevelTheme(uint64_t seed) {
    SynthClip clip;
    RenderLevelThemeSteps(seed, clip).Run();
    return clip;
}

}  // namespace game::synth
