#pragma once
// A rendered sound: 16-bit PCM, interleaved when stereo.
#include <cstdint>
#include <string>
#include <vector>

namespace game::synth {

struct SynthClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;
};

// Seconds of audio in the clip.
inline double ClipSeconds(const SynthClip& clip) {
    return static_cast<double>(clip.samples.size()) / (clip.channels * static_cast<double>(clip.sampleRate));
}

}  // namespace game::synth
