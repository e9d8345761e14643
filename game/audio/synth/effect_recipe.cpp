/*
 * Finishes rendered effects: AddRoom gives a mono buffer its reverb and tail, and MasterEffect
 * cleans, levels and converts the buffer to 16-bit samples.
 */
#include "game/audio/synth/effect_recipe.h"

#include <algorithm>
#include <cmath>

#include "game/audio/synth/mixer.h"
#include "game/audio/synth/reverb.h"

namespace game::synth {

namespace {
constexpr float kEffectRms = 0.16f;  // about -16 dBFS over the audible part
constexpr float kCeiling = 0.89f;    // -1 dBFS
}  // namespace

SynthClip MasterEffect(std::string name, Buffer sound, float loudnessDb) {
    // Trimming comes first so that silence does not count in the DC and level measurements.
    TrimSilence(sound, 0.002f);  // -54 dB under the peak: below that a tail is inaudible
    RemoveDc(sound);
    FadeEdges(sound, 0.001f, 0.01f);
    // Decibels become a factor: -4 dB gives 0.16 * 0.63, a target of about 0.10.
    Normalise(sound, kEffectRms * std::pow(10.0f, loudnessDb / 20.0f), kCeiling);
    SynthClip clip;
    clip.name = std::move(name);
    clip.sampleRate = kSampleRate;
    clip.channels = 1;
    clip.samples.reserve(sound.size());
    for (float v : sound)
        clip.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
    return clip;
}

void AddRoom(Buffer& sound, float wet, float tailSeconds) {
    // Lengthened before the reverb runs, so the tail has samples to ring into.
    sound.resize(sound.size() + Samples(tailSeconds), 0.0f);
    Reverb room({0.72f, 0.5f, wet});
    room.ProcessMono(sound);
}

}  // namespace game::synth
