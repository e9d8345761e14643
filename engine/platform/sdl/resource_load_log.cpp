/*
 * Keeps one process-wide tally of file reads and rasterisations behind a mutex. The counting
 * functions add to it, and a snapshot copies it out, so totals and the repeat report run on the
 * caller's copy without holding the lock.
 */
#include "engine/platform/sdl/resource_load_log.h"

#include <mutex>

namespace engine {
namespace {

struct Log {
    std::mutex mutex;
    ResourceLoads loads;
};

// Built on first use, which the language makes thread-safe, so the mutex exists before any caller
// locks it.
Log& TheLog() {
    static Log log;
    return log;
}

}  // namespace

std::string ResourceLoads::Repeats() const {
    std::string lines;
    for (const auto& [file, count] : fileReads) {
        if (count > 1) lines += file + " read " + std::to_string(count) + " times\n";
    }
    for (const auto& [key, count] : rasterisations) {
        if (count > 1) {
            lines += key.first + " rasterised " + std::to_string(count) + " times at " + std::to_string(key.second) +
                     " px\n";
        }
    }
    return lines;
}

int ResourceLoads::TotalReads() const {
    int total = 0;
    for (const auto& entry : fileReads) total += entry.second;
    return total;
}

int ResourceLoads::TotalRasterisations() const {
    int total = 0;
    for (const auto& entry : rasterisations) total += entry.second;
    return total;
}

void CountFileRead(const std::string& path) {
    Log& log = TheLog();
    std::lock_guard lock(log.mutex);
    // A missing entry starts at 0, so a first read leaves 1, which Repeats passes over.
    ++log.loads.fileReads[path];
}

void CountRasterisation(const std::string& file, int widthPixels) {
    Log& log = TheLog();
    std::lock_guard lock(log.mutex);
    // Width is part of the key: one file at 64 and at 128 px makes two entries, not a repeat.
    ++log.loads.rasterisations[{file, widthPixels}];
}

ResourceLoads ResourceLoadsSoFar() {
    Log& log = TheLog();
    std::lock_guard lock(log.mutex);
    return log.loads;
}

void ClearResourceLoads() {
    Log& log = TheLog();
    std::lock_guard lock(log.mutex);
    log.loads = {};
}

}  // namespace engine
