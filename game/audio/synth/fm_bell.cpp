#include "game/audio/synth/fm_bell.h"

#include <algorithm>
#include <cmath>

#include "game/audio/synth/envelope.h"

namespace game::synth {

void AddBell(Buffer& out, size_t start, const BellShape& bell) {
    const size_t length = Samples(bell.duration);
    if (out.size() < start + length) out.resize(start + length, 0.0f);
    const float carrierStep = bell.frequency / static_cast<float>(kSampleRate);
    const float modulatorStep = carrierStep * bell.ratio;
    // Per-sample multipliers instead of exp() per sample keep bells cheap in busy clips.
    const float ampFall = std::exp(-6.9f / (bell.duration * kSampleRate));
    const float indexFall = std::exp(-1.0f / (bell.indexDecay * kSampleRate));
    float amp = bell.amplitude;
    // Audible sidebands reach about carrier + (index + 2) × modulator; keeping that under
    // 16 kHz keeps high chimes sweet instead of fizzing (and folding back) at the top.
    const float modulatorHz = bell.frequency * bell.ratio;
    const float maxIndex = std::max(0.0f, (16000.0f - bell.frequency) / modulatorHz - 2.0f);
    float index = std::min(bell.index, maxIndex);
    float carrier = 0.0f;
    float modulator = 0.0f;
    const size_t attack = Samples(0.002f);
    for (size_t i = 0; i < length; ++i) {
        const float click = i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f;
        const float mod = index * std::sin(kTwoPi * modulator);
        out[start + i] += click * amp * std::sin(kTwoPi * carrier + mod);
        carrier += carrierStep;
        modulator += modulatorStep;
        if (carrier >= 1.0f) carrier -= 1.0f;
        if (modulator >= 1.0f) modulator -= std::floor(modulator);
        amp *= ampFall;
        index *= indexFall;
    }
}

}  // namespace game::synth
