#include "game/audio/synth/pluck.h"

#include <algorithm>
#include <cmath>

#include "game/audio/synth/filter.h"

namespace game::synth {

void AddPluck(Buffer& out, size_t start, const PluckShape& pluck, SynthRandom& random) {
    const size_t length = Samples(pluck.duration);
    if (out.size() < start + length) out.resize(start + length, 0.0f);
    // The loop is the delay line, half a sample of averaging and an allpass that tunes the
    // remaining fraction (kept in 0.1..1.1 samples, where the allpass is well behaved)
    // without the extra damping of interpolation.
    const float period = static_cast<float>(kSampleRate) / pluck.frequency;
    const size_t delay = std::max<size_t>(2, static_cast<size_t>(period - 0.6f));
    const float fraction = period - 0.5f - static_cast<float>(delay);
    const float allpass = (1.0f - fraction) / (1.0f + fraction);

    Buffer line(delay);
    OnePole shape;
    shape.SetLowPass(300.0f + 9000.0f * pluck.brightness * pluck.brightness);
    float mean = 0.0f;
    for (float& v : line) {
        v = shape.Process(random.Bipolar());
        mean += v;
    }
    mean /= static_cast<float>(line.size());
    for (float& v : line) v -= mean;  // a DC-free excitation keeps the tail centred

    const float blend = 0.5f - 0.25f * pluck.brightness;  // loss filter: more averaging = duller
    // A millisecond of attack softens the pick's click without dulling it.
    const size_t attack = Samples(0.001f);
    const size_t fadeStart = length > Samples(0.06f) ? length - Samples(0.06f) : 0;
    size_t index = 0;
    float previous = 0.0f;
    float apIn = 0.0f;
    float apOut = 0.0f;
    for (size_t i = 0; i < length; ++i) {
        const size_t next = (index + 1) % line.size();
        const float current = line[index];
        const float lowpassed = (1.0f - blend) * current + blend * line[next];
        const float tuned = allpass * lowpassed + apIn - allpass * apOut;
        apIn = lowpassed;
        apOut = tuned;
        line[index] = tuned * pluck.sustain;
        index = next;
        float gain = pluck.amplitude;
        if (i < attack) gain *= static_cast<float>(i) / static_cast<float>(attack);
        if (i >= fadeStart) gain *= static_cast<float>(length - i) / static_cast<float>(length - fadeStart);
        out[start + i] += gain * (current + previous) * 0.5f;
        previous = current;
    }
}

}  // namespace game::synth
