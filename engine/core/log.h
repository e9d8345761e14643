#pragma once
// The engine's log. Every line also stays in memory so tests and tools can read what the
// game reported.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Write(LogLevel level, std::string_view text);
    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    // Lines written since the last Clear (oldest first; the oldest are dropped past 20,000).
    static const std::vector<std::string>& Lines();
    static bool Contains(std::string_view text);
    // Index of the next line to be written, to look only at lines after a point.
    static size_t Mark();
    static bool ContainsSince(size_t mark, std::string_view text);
    static void Clear();
    // Whether lines are echoed to stderr (on by default; tests and tools switch it off).
    static void SetEcho(bool echo);
};

}  // namespace engine
