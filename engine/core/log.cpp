/*
 * Keeps log lines in one process-wide vector and counts those dropped from its front, so a mark
 * still points at the same line after old ones go.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {
constexpr size_t kMaxLines = 20000;
std::vector<std::string> gLines;
size_t gDropped = 0;
bool gEcho = true;
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    if (gLines.size() >= kMaxLines) {
        // Dropping half at once means the remaining lines are shifted once per 10,000 writes, not
        // on each one.
        gLines.erase(gLines.begin(), gLines.begin() + kMaxLines / 2);
        gDropped += kMaxLines / 2;
    }
    gLines.emplace_back(text);
    if (gEcho) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
}

const std::vector<std::string>& Log::Lines() { return gLines; }

bool Log::Contains(std::string_view text) { return ContainsSince(0, text); }

size_t Log::Mark() { return gDropped + gLines.size(); }

bool Log::ContainsSince(size_t mark, std::string_view text) {
    // With 10,000 dropped, mark 10,005 starts at index 5; a mark at or below the dropped count
    // starts at 0.
    size_t first = mark > gDropped ? mark - gDropped : 0;
    for (size_t i = first; i < gLines.size(); ++i) {
        if (gLines[i].find(text) != std::string::npos) return true;
    }
    return false;
}

void Log::Clear() {
    gLines.clear();
    // Numbering restarts, so marks taken before a Clear no longer apply.
    gDropped = 0;
}

void Log::SetEcho(bool echo) { gEcho = echo; }

}  // namespace engine
