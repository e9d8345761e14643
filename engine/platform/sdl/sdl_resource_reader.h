#pragma once
// Whole-file reads through SDL_RWops, so that a relative path finds the packaged assets on
// Android exactly as it finds files on the desktop.
#include <optional>
#include <string>

namespace engine {

// The file's bytes, or nothing when it cannot be opened or read (no log: callers name the file).
std::optional<std::string> ReadFileWithRWops(const std::string& path);

}  // namespace engine
