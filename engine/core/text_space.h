#pragma once
// The blanks of hand-written text files (levels, configs, scripts) and trimming them, in one
// place so every reader agrees on what a blank is.
#include <string_view>

namespace engine {

// Space, tab, carriage return, newline, vertical tab and form feed.
constexpr bool IsTextSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// `text` without the blanks at either end.
constexpr std::string_view TrimSpace(std::string_view text) {
    while (!text.empty() && IsTextSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsTextSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace engine
