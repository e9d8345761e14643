#pragma once
// 16-bit PCM WAV files, on disk or in memory (the mixer loads clips from memory).
#include <cstdint>
#include <string>
#include <vector>

#include "game/audio/synth/synth_clip.h"

namespace game::synth {

// The complete RIFF/WAVE file image of the clip.
std::vector<uint8_t> EncodeWav(const SynthClip& clip);
// Writes the clip to `path`; false (with `error` set to the path and reason) if it cannot.
bool WriteWav(const SynthClip& clip, const std::string& path, std::string* error = nullptr);

}  // namespace game::synth
