#include "game/audio/synth/arrangement.h"

#include <algorithm>
#include <cmath>

#include "game/audio/synth/mixer.h"

namespace game::synth {

namespace {
constexpr float kTailSeconds = 4.0f;    // longest ring-out (reverb, harp) folded onto the start
constexpr float kMusicRms = 0.14f;      // about -17 dBFS: under the effects, which sit near -15
constexpr float kCeiling = 0.89f;       // -1 dBFS
constexpr size_t kStepSamples = 22050;  // half a second of the track per step of FinishSteps
}  // namespace

Arrangement::Arrangement(float beatsPerMinute, int beatsPerBar, int bars, uint64_t seed)
    : beatsPerMinute(beatsPerMinute), beatsPerBar(beatsPerBar), bars(bars), random(seed) {
    loopSamples = Samples(LoopBeats() * BeatSeconds());
    const size_t total = loopSamples + Samples(kTailSeconds);
    bus.left.assign(total, 0.0f);
    bus.right.assign(total, 0.0f);
}

float Arrangement::Velocity(float base) { return base * random.Range(0.88f, 1.0f); }

uint64_t Arrangement::NextSeed() { return static_cast<uint64_t>(random.NextFloat() * 4294967296.0f) + 1; }

void Arrangement::Add(const Buffer& voice, float beat, float gain, float pan) {
    const float loop = LoopBeats();
    beat = std::fmod(beat, loop);
    if (beat < 0.0f) beat += loop;
    const float jitter = beat > 0.0f ? random.Range(-0.004f, 0.004f) : 0.0f;
    const size_t start = Samples(std::max(0.0f, beat * BeatSeconds() + jitter));
    // A voice running past the end of the bus belongs to the next pass: wrap it now.
    const size_t room = bus.left.size() - start;
    if (voice.size() <= room) {
        MixPanned(bus, voice, start, gain, pan);
        return;
    }
    const Buffer head(voice.begin(), voice.begin() + static_cast<long>(room));
    const Buffer rest(voice.begin() + static_cast<long>(room), voice.end());
    MixPanned(bus, head, start, gain, pan);
    MixPanned(bus, rest, bus.left.size() - loopSamples, gain, pan);
}

SynthClip Arrangement::Finish(std::string name, const ReverbSettings& room) {
    SynthClip clip;
    FinishSteps(std::move(name), room, clip).Run();
    return clip;
}

SynthSteps Arrangement::FinishSteps(std::string name, ReverbSettings room, SynthClip& out) {
    // The room is added in place (each sample is read before it is written): a track's
    // working memory is then its bus and its clip, with no copies beside them. The reverb keeps
    // its state between stretches, so cutting the track into them changes no sample.
    StereoBuffer& wet = bus;
    Reverb reverb(room);
    for (size_t begin = 0; begin < bus.left.size(); begin += kStepSamples) {
        reverb.Process(bus.left, bus.right, wet.left, wet.right, begin,
                       std::min(bus.left.size(), begin + kStepSamples));
        co_yield Step{};
    }
    // What rings past the loop end is what the next pass hears at its start: add it there,
    // so the loop is truly periodic and the join is as smooth as any other sample.
    for (size_t i = loopSamples; i < wet.left.size(); ++i) {
        wet.left[i - loopSamples] += wet.left[i];
        wet.right[i - loopSamples] += wet.right[i];
    }
    wet.left.resize(loopSamples);
    wet.right.resize(loopSamples);
    RemoveDc(wet.left);
    RemoveDc(wet.right);
    co_yield Step{};

    const float rms = GatedRms(wet.left, wet.right);
    const float peak = std::max(Peak(wet.left), Peak(wet.right));
    float gain = rms > 0.0f ? kMusicRms / rms : 1.0f;
    const bool saturate = peak * gain > kCeiling;
    const float drive = saturate ? std::min(peak * gain / kCeiling, 1.4f) : 1.0f;
    const float scale = saturate ? drive / peak : gain;
    co_yield Step{};

    SynthClip& clip = out;
    clip.name = std::move(name);
    clip.sampleRate = kSampleRate;
    clip.channels = 2;
    clip.samples.resize(loopSamples * 2);
    for (size_t i = 0; i < loopSamples; ++i) {
        const float l = saturate ? SoftClip(wet.left[i] * scale) * kCeiling : wet.left[i] * scale;
        const float r = saturate ? SoftClip(wet.right[i] * scale) * kCeiling : wet.right[i] * scale;
        clip.samples[2 * i] = static_cast<int16_t>(std::lround(std::clamp(l, -1.0f, 1.0f) * 32767.0f));
        clip.samples[2 * i + 1] = static_cast<int16_t>(std::lround(std::clamp(r, -1.0f, 1.0f) * 32767.0f));
        if ((i + 1) % kStepSamples == 0) co_yield Step{};
    }
}

}  // namespace game::synth
