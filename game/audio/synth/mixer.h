#pragma once
// Mixing and mastering: placing voices in a buffer, soft clipping, DC removal and bringing a
// clip to a common loudness so no effect jumps out over another.
#include "game/audio/synth/synth_types.h"

namespace game::synth {

// Adds `source` × gain into `out` at sample `start`, growing `out` as needed.
void MixInto(Buffer& out, const Buffer& source, size_t start, float gain = 1.0f);
// Adds a mono voice into a stereo buffer with a constant-power pan (-1 left .. 1 right).
void MixPanned(StereoBuffer& out, const Buffer& source, size_t start, float gain, float pan);

// Smooth saturation: linear near zero, approaching ±1 without a hard edge.
float SoftClip(float x);
void SoftClipBuffer(Buffer& buffer, float drive);

void RemoveDc(Buffer& buffer);
// Short linear ramps at both ends, so a clip never starts or stops with a step.
void FadeEdges(Buffer& buffer, float fadeInSeconds, float fadeOutSeconds);
// Drops the trailing samples quieter than `threshold`, keeping a short fade.
void TrimSilence(Buffer& buffer, float threshold);

float Peak(const Buffer& buffer);
// RMS over the samples within 40 dB of the peak, so a long quiet tail does not make a short
// sound look quiet.
float GatedRms(const Buffer& buffer);
// The same of `first` and `second` one after the other, as if they were joined.
float GatedRms(const Buffer& first, const Buffer& second);

// Scales to `targetRms` (gated) but never above `ceiling` peak; up to `saturationDb` of extra
// level is taken by soft clipping where the peak alone would hold the clip back.
void Normalise(Buffer& buffer, float targetRms, float ceiling, float saturationDb = 3.0f);

}  // namespace game::synth
