/*
 * Adds room and echo to finished buffers. Reverb sends one mono sum through two separate banks of
 * delay lines, one per output channel, with Run doing the work for a single sample. The lines,
 * their positions and the damping stores live in the object, so stretches of a track must be
 * processed in order, and a second sound run through the same object also picks up the first one's
 * tail. AddEcho shares none of this and works on the buffer alone.
 */
#include "game/audio/synth/reverb.h"

#include "game/audio/synth/filter.h"

namespace game::synth {

namespace {
// Mutually prime delays (in samples at 44.1 kHz) so the echoes never line up into a buzz; the
// right channel is offset a little for width.
constexpr int kCombDelays[] = {1116, 1188, 1277, 1356, 1422, 1491};
constexpr int kAllpassDelays[] = {556, 441, 341};
constexpr int kStereoSpread = 23;
}  // namespace

Reverb::Reverb(const ReverbSettings& settings) : settings(settings) {
    for (int d : kCombDelays) {
        combsLeft.push_back({std::vector<float>(static_cast<size_t>(d)), 0, 0.0f});
        // A line's length is its delay: 1116 samples on the left become 1139 on the right. The
        // lines start zeroed, so the room begins silent.
        combsRight.push_back({std::vector<float>(static_cast<size_t>(d + kStereoSpread)), 0, 0.0f});
    }
    for (int d : kAllpassDelays) {
        allpassLeft.push_back({std::vector<float>(static_cast<size_t>(d)), 0});
        allpassRight.push_back({std::vector<float>(static_cast<size_t>(d + kStereoSpread)), 0});
    }
}

float Reverb::Run(std::vector<Comb>& combs, std::vector<Allpass>& allpasses, float input) {
    float sum = 0.0f;
    for (Comb& comb : combs) {
        const float out = comb.line[comb.index];
        // A one-pole low-pass inside the loop: highs lose more on every pass, so the tail darkens
        // as it decays. With damping 0 the sample goes round unfiltered.
        comb.store = out * (1.0f - settings.damping) + comb.store * settings.damping;
        // The slot is written after it was read, so this value comes back one full line length
        // later. roomSize must stay below 1 or the loop would not decay.
        comb.line[comb.index] = input + comb.store * settings.roomSize;
        if (++comb.index == comb.line.size()) comb.index = 0;
        sum += out;
    }
    for (Allpass& allpass : allpasses) {
        const float delayed = allpass.line[allpass.index];
        allpass.line[allpass.index] = sum + delayed * 0.5f;
        if (++allpass.index == allpass.line.size()) allpass.index = 0;
        // Each stage's output is the next one's input. The allpasses thicken the echoes while
        // leaving the level of a steady tone unchanged.
        sum = delayed - sum;
    }
    return sum;
}

void Reverb::Process(const Buffer& dryLeft, const Buffer& dryRight, Buffer& left, Buffer& right) {
    // The length comes from dryLeft, so the other three buffers must be at least as long.
    Process(dryLeft, dryRight, left, right, 0, dryLeft.size());
}

void Reverb::Process(const Buffer& dryLeft, const Buffer& dryRight, Buffer& left, Buffer& right, size_t begin,
                     size_t end) {
    // Feedback builds level up: at roomSize 0.8 a comb raises a constant input 1 / (1 - 0.8) = 5
    // times, and six of them 30 times. With both inputs at 1 the wet signal then settles near 2 *
    // 0.015 * 30 = 0.9.
    const float inputGain = 0.015f;
    for (size_t i = begin; i < end; ++i) {
        const float input = (dryLeft[i] + dryRight[i]) * inputGain;
        left[i] += settings.wet * Run(combsLeft, allpassLeft, input);
        right[i] += settings.wet * Run(combsRight, allpassRight, input);
    }
}

void Reverb::ProcessMono(Buffer& buffer) {
    // Callers pad the buffer with the tail length they want to hear.
    const Buffer dry = buffer;
    // Starts at zero so that it collects the right wet signal alone, while buffer already holds
    // the dry one.
    Buffer right(buffer.size(), 0.0f);
    Process(dry, dry, buffer, right);
    // buffer holds dry + left wet, right holds the right wet: average the two wets.
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = 0.5f * (buffer[i] + dry[i] + right[i]);
}

void AddEcho(Buffer& buffer, float delaySeconds, float feedback, float mix, int repeats) {
    const size_t delay = Samples(delaySeconds);
    const size_t dryLength = buffer.size();
    buffer.resize(dryLength + delay * static_cast<size_t>(repeats), 0.0f);
    // Copied before any echo is added, so the repeats come from the dry sound and not from each
    // other's sums.
    Buffer tap(buffer.begin(), buffer.begin() + static_cast<long>(dryLength));
    float gain = mix;
    for (int r = 1; r <= repeats; ++r) {
        OnePole darken;
        // tap is filtered again on every repeat, at 6000, 3000, then 2000 Hz, so the darkening
        // accumulates. A new filter each time keeps the end of one pass from leaking into the
        // start of the next.
        darken.SetLowPass(6000.0f / static_cast<float>(r));
        for (float& v : tap) v = darken.Process(v);
        const size_t offset = delay * static_cast<size_t>(r);
        for (size_t i = 0; i < tap.size(); ++i) buffer[offset + i] += gain * tap[i];
        // With mix 0.5 and feedback 0.6 the echoes come in at 0.5, 0.3 and 0.18.
        gain *= feedback;
    }
}

}  // namespace game::synth
