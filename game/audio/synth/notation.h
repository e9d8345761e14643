#pragma once
// Melodies written the way a musician jots them: "D5:2 B4:1 r:1" is D5 for two beats, B4 for
// one, then a beat of rest. Accidentals are '#' and 'b'.
#include <string_view>
#include <vector>

namespace game::synth {

struct Note {
    float midi;   // MIDI note number
    float beat;   // start, in beats from the phrase start
    float beats;  // length in beats
};

// Parses a phrase; rests advance time without a note. Malformed tokens assert.
std::vector<Note> ParsePhrase(std::string_view phrase, float startBeat = 0.0f);
// MIDI number of a name such as "F#4".
float NoteNumber(std::string_view name);

// Root, third, fifth (and seventh for "7") of a chord symbol such as "D", "Em", "A7", with
// the root in the octave from C3.
std::vector<float> ChordNotes(std::string_view symbol);

}  // namespace game::synth
