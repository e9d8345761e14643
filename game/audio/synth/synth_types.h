#pragma once
// Shared vocabulary of the synthesiser: sample rate, buffers and time conversions.
#include <cstddef>
#include <vector>

namespace game::synth {

constexpr int kSampleRate = 44100;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

using Buffer = std::vector<float>;

struct StereoBuffer {
    Buffer left;
    Buffer right;
};

// Durations are never negative, so adding a half before the cast rounds; std::lround would move
// some float halves and with them the length of every rendered clip.
inline size_t Samples(float seconds) {
    return static_cast<size_t>(seconds * kSampleRate + 0.5f);  // NOLINT(bugprone-incorrect-roundings)
}

// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
float NoteFrequency(float midiNote);

}  // namespace game::synth
