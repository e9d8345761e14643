/*
 * Renders a slow waltz as a coroutine: the melody first, one yield a note, then harp, pad, bass
 * and percussion, one yield a bar. The parts are collected in an Arrangement, and only the
 * finishing steps receive the caller's clip, so it is not ready until the steps have run out. That
 * clip is held by reference and must stay alive until then.
 */
#include <iterator>

#include "game/audio/synth/arrangement.h"
#include "game/audio/synth/drums.h"
#include "game/audio/synth/instruments.h"
#include "game/audio/synth/music_themes.h"
#include "game/audio/synth/notation.h"

namespace game::synth {

namespace {
constexpr float kTempo = 80.0f;
constexpr int kBeatsPerBar = 3;

// 16 bars of 3 beats give 48 beats, 36 s at this tempo, and the melody's lengths add up to the
// same 48.
constexpr const char* kChords[] = {"G", "Em", "C", "D", "G", "Em", "Am", "D", "Em", "C", "G", "D", "C", "G", "Am", "D"};

// Two eight-bar phrases; the last bar climbs back to the opening D so the loop closes.
constexpr const char* kMelody =
    "D5:2 B4:1 G4:1.5 A4:0.5 B4:1 C5:1.5 B4:0.5 A4:1 A4:1 B4:0.5 A4:0.5 F#4:1 "
    "G4:2 D5:1 E5:1.5 D5:0.5 B4:1 C5:1 A4:1 C5:1 D5:3 "
    "E5:1 G5:1 E5:1 E5:1.5 D5:0.5 C5:1 B4:1 D5:1 G4:1 A4:2 D5:1 "
    "G5:1.5 E5:0.5 C5:1 B4:1.5 A4:0.5 G4:1 A4:1 C5:1 B4:0.5 A4:0.5 F#4:2 A4:1";

// Harp arpeggio over a bar in eighths: chord tone index and octave shift.
constexpr int kArpTone[] = {0, 2, 0, 1, 2, 1};
// On a G chord the two tables give G, D, then G, B, D, B an octave up. They index notes 0 to 2, so
// each chord needs at least three.
constexpr int kArpOctave[] = {0, 0, 12, 12, 12, 12};
}  // namespace

SynthSteps RenderMapThemeSteps(uint64_t seed, SynthClip& out) {
    constexpr int bars = static_cast<int>(std::size(kChords));
    Arrangement song(kTempo, kBeatsPerBar, bars, seed);
    const float beat = song.BeatSeconds();

    for (const Note& note : ParsePhrase(kMelody)) {
        song.Add(Flute(note.midi, note.beats * beat * 0.95f, song.Velocity(0.9f), song.NextSeed()), note.beat, 0.55f,
                 0.1f);
        co_yield Step{};
    }
    for (int bar = 0; bar < bars; ++bar) {
        const std::vector<float> chord = ChordNotes(kChords[bar]);
        const float barStart = static_cast<float>(bar * kBeatsPerBar);
        for (int step = 0; step < 6; ++step) {
            const float midi = chord[static_cast<size_t>(kArpTone[step])] + static_cast<float>(kArpOctave[step]);
            const float pan = -0.45f + 0.12f * static_cast<float>(step);
            song.Add(Harp(midi, song.Velocity(step == 0 ? 0.8f : 0.6f), song.NextSeed()),
                     barStart + 0.5f * static_cast<float>(step), 0.5f, pan);
        }
        for (size_t i = 0; i < chord.size(); ++i) {
            // The pad lasts the full bar and its 0.6 s release fades under the next chord.
            song.Add(Accordion(chord[i] + 12.0f, kBeatsPerBar * beat, 0.7f, true), barStart, 0.22f,
                     i == 1 ? -0.5f : 0.5f);
        }
        // Held for 2.5 beats, so it overlaps by half a beat with the second bass note, which
        // enters after two.
        song.Add(Bass(chord[0] - 12.0f, 2.5f * beat, song.Velocity(0.9f), song.NextSeed()), barStart, 0.75f, 0.0f);
        song.Add(Bass(chord[2] - 24.0f, 0.9f * beat, song.Velocity(0.5f), song.NextSeed()), barStart + 2.0f, 0.5f,
                 0.0f);

        Buffer brush;
        AddShaker(brush, 0, 1.0f, 0.09f, song.NextSeed());
        // The brush marks the two weak beats of the waltz; the drum takes the first in every other
        // bar.
        song.Add(brush, barStart + 1.0f, song.Velocity(0.08f), 0.35f);
        song.Add(brush, barStart + 2.0f, song.Velocity(0.07f), 0.35f);
        if (bar % 2 == 0) {
            Buffer drum;
            AddFrameDrum(drum, 0, 1.0f, song.NextSeed());
            song.Add(drum, barStart, song.Velocity(0.12f), -0.2f);
        }
        co_yield Step{};
    }
    SynthSteps finish = song.FinishSteps("music/0", {0.84f, 0.45f, 0.32f}, out);
    while (finish.Next()) co_yield Step{};
}

SynthClip RenderMapTheme(uint64_t seed) {
    SynthClip clip;
    RenderMapThemeSteps(seed, clip).Run();
    return clip;
}

}  // namespace game::synth
