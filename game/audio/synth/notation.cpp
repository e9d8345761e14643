/*
 * Turns short text into numbers a renderer can use: pitches as MIDI numbers and times in beats.
 * ParsePhrase splits a phrase at spaces and passes the part before each colon to NoteNumber;
 * ChordNotes builds a note name from the root and goes through the same function. Malformed text
 * is caught by asserts alone, so a build without them relies on well-formed input.
 */
#include "game/audio/synth/notation.h"

#include <cassert>
#include <charconv>
#include <string>
#include <system_error>

#include "engine/core/decimal_chars.h"

namespace game::synth {

float NoteNumber(std::string_view name) {
    // The table is indexed from A, but octave numbers change at C, which is why A and B hold the
    // highest values.
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    assert(!name.empty() && name[0] >= 'A' && name[0] <= 'G');
    int semitone = kSemitones[name[0] - 'A'];
    size_t i = 1;
    if (i < name.size() && name[i] == '#') ++semitone, ++i;
    else if (i < name.size() && name[i] == 'b') --semitone, ++i;
    assert(i < name.size());
    // The octave is a single digit; characters after it are not read.
    const int octave = name[i] - '0';
    // A4 gives 12 * 5 + 9 = 69. An accidental may cross the octave: Cb4 is 60 - 1 = 59, the same
    // as B3.
    return static_cast<float>(12 * (octave + 1) + semitone);
}

std::vector<float> ChordNotes(std::string_view symbol) {
    assert(!symbol.empty());
    // The size is tested first so that a one-letter symbol such as "D" does not read past its end.
    size_t rootLength = symbol.size() > 1 && (symbol[1] == '#' || symbol[1] == 'b') ? 2 : 1;
    std::string root(symbol.substr(0, rootLength));
    root += '3';
    const float base = NoteNumber(root);
    const std::string_view quality = symbol.substr(rootLength);
    const bool minor = !quality.empty() && quality[0] == 'm';
    // "Em" has the root E3 = 52 and gives 52, 55, 59; "A7" starts at 57 and gives 57, 61, 64, 67.
    std::vector<float> notes{base, base + (minor ? 3.0f : 4.0f), base + 7.0f};
    if (quality.find('7') != std::string_view::npos) notes.push_back(base + 10.0f);
    return notes;
}

std::vector<Note> ParsePhrase(std::string_view phrase, float startBeat) {
    std::vector<Note> notes;
    float beat = startBeat;
    size_t pos = 0;
    while (pos < phrase.size()) {
        while (pos < phrase.size() && phrase[pos] == ' ') ++pos;
        // Trailing spaces end the phrase here rather than producing an empty token.
        if (pos >= phrase.size()) break;
        size_t end = phrase.find(' ', pos);
        if (end == std::string_view::npos) end = phrase.size();
        const std::string_view token = phrase.substr(pos, end - pos);
        const size_t colon = token.find(':');
        assert(colon != std::string_view::npos);
        // from_chars, unlike stof, ignores the process locale's decimal separator.
        float beats = 0.0f;
        const std::string_view length = token.substr(colon + 1);
        // The result is read by the assert alone, hence the attribute for builds where asserts
        // vanish.
        [[maybe_unused]] const auto parsed = engine::DecimalFromChars(length.data(), length.data() + length.size(),
                                                                      beats);
        assert(parsed.ec == std::errc());
        const std::string_view name = token.substr(0, colon);
        // With startBeat 4, "D5:2 r:1 B4:1" puts D5 at beat 4 and B4 at beat 7: the rest adds no
        // note but still moves beat on.
        if (name != "r") notes.push_back({NoteNumber(name), beat, beats});
        beat += beats;
        pos = end;
    }
    return notes;
}

}  // namespace game::synth
