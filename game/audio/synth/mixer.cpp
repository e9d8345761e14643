/*
 * Builds sound by addition into float buffers that grow on demand, then masters it in place. The
 * mixing functions add a scaled source over what is already there, so voices may overlap and
 * arrive in any order. The mastering half rests on two measurements, Peak and GatedRms:
 * TrimSilence takes its threshold from the first, while Normalise uses both to choose between
 * plain gain and a pass through SoftClip. No state is kept between calls.
 */
#include "game/audio/synth/mixer.h"

#include <algorithm>
#include <cmath>

namespace game::synth {

void MixInto(Buffer& out, const Buffer& source, size_t start, float gain) {
    // The new space is filled with silence, so a gap between the old end and start stays quiet. A
    // buffer that is already long enough keeps its length.
    if (out.size() < start + source.size()) out.resize(start + source.size(), 0.0f);
    for (size_t i = 0; i < source.size(); ++i) out[start + i] += gain * source[i];
}

void MixPanned(StereoBuffer& out, const Buffer& source, size_t start, float gain, float pan) {
    // Maps pan -1..1 to an angle of 0..pi/2, so the squares of the two gains have a constant sum.
    // At pan 0 the angle is pi/4 and cosine and sine are both about 0.707; the factor 1.41421
    // brings them back to about 1, so a centred voice keeps its gain and a hard-panned one gets
    // about 1.41 on its side.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * kPi;
    MixInto(out.left, source, start, gain * std::cos(angle) * 1.41421f);
    MixInto(out.right, source, start, gain * std::sin(angle) * 1.41421f);
    // Channels that came in with different lengths can still differ here, so the shorter one is
    // padded with silence.
    const size_t length = std::max(out.left.size(), out.right.size());
    out.left.resize(length, 0.0f);
    out.right.resize(length, 0.0f);
}

float SoftClip(float x) {
    // Cubic soft knee up to |x| = 1.5, then flat at 1: cheaper than tanh and just as smooth.
    if (x > 1.5f) return 1.0f;
    if (x < -1.5f) return -1.0f;
    // The pieces join without a corner: at x = 1.5 the cubic gives 1.5 - 0.5 = 1 and its slope, 1
    // - (4/9) * 2.25, is 0.
    return x - (4.0f / 27.0f) * x * x * x;
}

void SoftClipBuffer(Buffer& buffer, float drive) {
    for (float& v : buffer) v = SoftClip(v * drive);
}

void RemoveDc(Buffer& buffer) {
    // An empty buffer would make the mean 0 / 0.
    if (buffer.empty()) return;
    double sum = 0.0;
    for (float v : buffer) sum += v;
    const float mean = static_cast<float>(sum / static_cast<double>(buffer.size()));
    for (float& v : buffer) v -= mean;
}

void FadeEdges(Buffer& buffer, float fadeInSeconds, float fadeOutSeconds) {
    // A fade longer than the clip is cut to the clip's length. A fade of zero seconds gives a
    // count of 0, so its loop does not run and the division by that count is not reached.
    const size_t in = std::min(buffer.size(), Samples(fadeInSeconds));
    const size_t out = std::min(buffer.size(), Samples(fadeOutSeconds));
    for (size_t i = 0; i < in; ++i) buffer[i] *= static_cast<float>(i) / static_cast<float>(in);
    // Counts inward from the end: i = 0 is the last sample, which becomes exactly zero.
    for (size_t i = 0; i < out; ++i) buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void TrimSilence(Buffer& buffer, float threshold) {
    // The threshold is a fraction of the peak: 0.01 on a clip peaking at 0.5 drops a tail below
    // 0.005. In an all-zero clip the comparison is 0 < 0, so nothing is trimmed.
    const float peak = Peak(buffer);
    size_t end = buffer.size();
    while (end > 0 && std::fabs(buffer[end - 1]) < threshold * peak) --end;
    // Gives back up to 882 of the trimmed samples, so that the 20 ms fade falls on the quiet tail
    // rather than on the last audible part.
    end = std::min(buffer.size(), end + Samples(0.02f));
    buffer.resize(end);
    FadeEdges(buffer, 0.0f, 0.02f);
}

float Peak(const Buffer& buffer) {
    float peak = 0.0f;
    for (float v : buffer) peak = std::max(peak, std::fabs(v));
    return peak;
}

float GatedRms(const Buffer& buffer) { return GatedRms(buffer, {}); }

float GatedRms(const Buffer& first, const Buffer& second) {
    // Both parts share one gate, taken from the louder peak, so a part that is quiet throughout
    // can drop out of the measurement.
    const float gate = std::max(Peak(first), Peak(second)) * 0.01f;
    const size_t size = first.size() + second.size();
    // Reads the two buffers as one without copying; a window may straddle the join.
    auto at = [&](size_t i) { return i < first.size() ? first[i] : second[i - first.size()]; };
    // Gate on a 10 ms window's level, not single samples, so zero crossings still count.
    const size_t window = Samples(0.01f);
    double sum = 0.0;
    size_t counted = 0;
    for (size_t start = 0; start < size; start += window) {
        const size_t end = std::min(size, start + window);
        double windowSum = 0.0;
        for (size_t i = start; i < end; ++i) windowSum += static_cast<double>(at(i)) * at(i);
        // The last window can be shorter than the rest, so it is divided by its real length.
        const double windowRms = std::sqrt(windowSum / static_cast<double>(end - start));
        if (windowRms >= gate) {
            sum += windowSum;
            counted += end - start;
        }
    }
    // Empty input runs no window and returns 0 here instead of dividing by zero.
    return counted == 0 ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(counted)));
}

void Normalise(Buffer& buffer, float targetRms, float ceiling, float saturationDb) {
    const float rms = GatedRms(buffer);
    // Silence has no level to scale from, so the buffer is left as it is.
    if (rms <= 0.0f) return;
    float gain = targetRms / rms;
    const float peak = Peak(buffer) * gain;
    if (peak > ceiling) {
        // Let the soft clipper take a little of the excess, then scale the rest away.
        const float saturation = std::pow(10.0f, saturationDb / 20.0f);
        // At the default 3 dB saturation is about 1.41. If the peak would reach twice the ceiling,
        // drive stops at 1.41 and the remaining excess is removed by plain scaling; at 1.2 times
        // the ceiling, drive is 1.2 and the clipper takes it all. The loudest sample enters
        // SoftClip at drive, and since SoftClip stays within 1, the result stays within the
        // ceiling.
        const float drive = std::min(peak / ceiling, saturation);
        for (float& v : buffer) v = SoftClip(v * gain / (peak / drive)) * ceiling;
        return;
    }
    for (float& v : buffer) v *= gain;
}

}  // namespace game::synth
