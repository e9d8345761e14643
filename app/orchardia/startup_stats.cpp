/*
 * Takes snapshots of wall time, CPU time and peak memory and turns them into report lines. The
 * constructor fixes a zero point at the process start, and Now measures wall time from it.
 * BeforeFrame and AfterFrame work as a pair around a frame: the first pair completes first_, and a
 * later change of scene name opens an entry in switches_ that the next AfterFrame closes.
 */
#include "app/orchardia/startup_stats.h"

#include <sys/resource.h>
#include <unistd.h>
#include <ctime>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/platform/sdl/resource_load_log.h"

namespace {

// Seconds and nanoseconds join into one figure: 2 s and 500,000,000 ns give 2500 ms.
double Milliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The kernel's record of when this process started, on the boot clock; in clock ticks, so
// the loader's and static constructors' share is known to 10 ms only. 0 when unreadable.
double ProcessStartBootMs() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    if (!std::getline(stat, line)) return 0;
    // Field 2 (the command) may hold spaces; the fields after it are counted from its ')'.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    // Skips fields 3 to 21, so the next read is field 22, the start time. On a short line the
    // stream has already failed, and the read below returns 0.
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return 0;
    // At 100 ticks a second, 12345 ticks become 123450 ms.
    return static_cast<double>(startTicks) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// This is a high-water mark that does not fall, so a later scene's figure includes the peaks of
// earlier ones.
double PeakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

}  // namespace

StartupStats::StartupStats() {
    const double bootNow = Milliseconds(CLOCK_BOOTTIME);
    const double startBoot = ProcessStartBootMs();
    const double sinceStart = startBoot > 0 && startBoot <= bootNow ? bootNow - startBoot : 0;
    // The process's age is a difference on the boot clock, taken off a monotonic reading: boot
    // times 5000 and 4970 with monotonic 4000 give 3970. With an unknown start the age is 0, and
    // times count from this constructor.
    processStartMs_ = Milliseconds(CLOCK_MONOTONIC) - sinceStart;
    // Has to come after processStartMs_ is set, because Now subtracts it.
    mainEntered_ = Now();
}

StartupStats::Clocks StartupStats::Now() const {
    Clocks clocks;
    clocks.wallMs = Milliseconds(CLOCK_MONOTONIC) - processStartMs_;
    // Reads the calling thread's CPU time, so the figure is the main thread's only when called
    // from there.
    clocks.mainThreadMs = Milliseconds(CLOCK_THREAD_CPUTIME_ID);
    clocks.processMs = Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
    clocks.peakResidentMb = PeakResidentMb();
    return clocks;
}

void StartupStats::Mark(const std::string& name) { marks_.emplace_back(name, Now()); }

void StartupStats::BeforeFrame(const std::string& scene) {
    if (!firstFrameDone_) first_.scene = scene;
    // The frame after a switch is counted from the frame that asked for the scene.
    if (!switchPending_) frameStart_ = Now();
}

void StartupStats::AfterFrame(const std::string& scene) {
    const Clocks now = Now();
    if (!firstFrameDone_) {
        firstFrameDone_ = true;
        first_.asked = mainEntered_;
        first_.drawn = now;
        // Holds the name from before the frame, so a scene change during the very first frame is
        // still noticed below.
        currentScene_ = first_.scene;
    } else if (switchPending_) {
        // Closed before the names are compared, so one frame can finish a switch and open another
        // while back() is still the older entry.
        switchPending_ = false;
        switches_.back().drawn = now;
    }
    if (scene != currentScene_) {
        currentScene_ = scene;
        // The empty drawn part marks the switch as unfinished. If the asking frame starts at 800
        // ms and the next frame ends at 1100 ms, Report gives 300 ms.
        switches_.push_back({scene, frameStart_, {}});
        switchPending_ = true;
    }
}

std::string StartupStats::Report() const {
    std::string out;
    char line[256];
    std::snprintf(line, sizeof line, "startup: main entered %.0f ms after the process started (10 ms steps)\n",
                  mainEntered_.wallMs);
    out += line;
    for (const auto& [name, at] : marks_) {
        std::snprintf(line, sizeof line, "startup: %s %.1f ms after the process started; CPU main thread %.1f ms\n",
                      name.c_str(), at.wallMs, at.mainThreadMs);
        out += line;
    }
    if (firstFrameDone_) {
        std::snprintf(line, sizeof line,
                      "startup: first frame of \"%s\" drawn %.1f ms after the process started; CPU main thread "
                      "%.1f ms, all threads %.1f ms; peak resident %.1f MB\n",
                      first_.scene.c_str(), first_.drawn.wallMs, first_.drawn.mainThreadMs, first_.drawn.processMs,
                      first_.drawn.peakResidentMb);
        out += line;
    }
    for (const SceneReady& ready : switches_) {
        if (ready.drawn.wallMs == 0) continue;  // the run ended before the scene was drawn
        std::snprintf(line, sizeof line,
                      "startup: scene \"%s\" drawn %.1f ms after the start of the frame that asked for it; CPU "
                      "main thread %.1f ms, all threads %.1f ms; peak resident %.1f MB\n",
                      ready.scene.c_str(), ready.drawn.wallMs - ready.asked.wallMs,
                      ready.drawn.mainThreadMs - ready.asked.mainThreadMs,
                      ready.drawn.processMs - ready.asked.processMs, ready.drawn.peakResidentMb);
        out += line;
    }
    const Clocks end = Now();
    std::snprintf(line, sizeof line, "startup: at exit CPU all threads %.1f ms; peak resident %.1f MB\n", end.processMs,
                  end.peakResidentMb);
    out += line;
    const engine::ResourceLoads loads = engine::ResourceLoadsSoFar();
    std::snprintf(line, sizeof line, "loads: %d file reads of %zu files, %d sprite rasterisations of %zu sizes\n",
                  loads.TotalReads(), loads.fileReads.size(), loads.TotalRasterisations(), loads.rasterisations.size());
    out += line;
    const std::string repeats = loads.Repeats();
    std::istringstream lines(repeats);
    // Puts the prefix on each line of the repeats; an empty text yields no lines here.
    for (std::string repeat; std::getline(lines, repeat);) out += "loads: " + repeat + "\n";
    if (repeats.empty()) out += "loads: nothing loaded twice\n";
    return out;
}
