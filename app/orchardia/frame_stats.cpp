/*
 * Times each frame on two clocks and reduces the samples to medians and 99th percentiles.
 * BeginFrame stores the start readings and EndFrame appends the differences, so the calls must
 * come in pairs, and the two lists stay equally long. Summary and Write only read those lists.
 */
#include "app/orchardia/frame_stats.h"

#include <ctime>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

double Milliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

void FrameStats::BeginFrame() {
    // This clock counts the calling thread alone, so EndFrame must run on the same thread.
    cpuStart_ = Milliseconds(CLOCK_THREAD_CPUTIME_ID);
    wallStart_ = Milliseconds(CLOCK_MONOTONIC);
}

void FrameStats::EndFrame() {
    cpuMs_.push_back(Milliseconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart_);
    wallMs_.push_back(Milliseconds(CLOCK_MONOTONIC) - wallStart_);
}

// Works on a copy because it sorts. With ten values, p = 50 gives rank 5 and index 4, and p = 99
// gives rank 9.9 rounded up to 10, the largest.
double FrameStats::Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const double rank = std::ceil(p / 100.0 * static_cast<double>(values.size()));
    const size_t index = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(values.size()))) - 1;
    return values[index];
}

std::string FrameStats::Summary() const {
    char line[160];
    std::snprintf(line, sizeof line, "frames %zu cpu median %.3f ms p99 %.3f ms wall median %.3f ms p99 %.3f ms",
                  cpuMs_.size(), Percentile(cpuMs_, 50), Percentile(cpuMs_, 99), Percentile(wallMs_, 50),
                  Percentile(wallMs_, 99));
    return line;
}

bool FrameStats::Write(const std::string& file) const {
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out) return false;
    std::fprintf(out, "# frame cpu_ms wall_ms\n");
    for (size_t i = 0; i < cpuMs_.size(); ++i) std::fprintf(out, "%zu %.4f %.4f\n", i + 1, cpuMs_[i], wallMs_[i]);
    std::fprintf(out, "# %s\n", Summary().c_str());
    // Buffered output may reach the disk only at fclose, so its result decides success.
    return std::fclose(out) == 0;
}
