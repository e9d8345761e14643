#pragma once
// Whole-file reads through SDL_RWops, so that a relative path finds the packaged assets on
// Android exactly as it finds files on the desktop.
#include <cstddef>
#include <string>

#include "engine/core/file_reading.h"

namespace engine {

// The file's bytes, or the problem (no log: callers name the file). A file the file system
// shows is refused unless it is a regular file of at most `cap` bytes; one it does not show
// (a packaged asset) is read through SDL and cut off past `cap` bytes all the same.
LoadedFile ReadFileWithRWops(const std::string& path, size_t cap);

}  // namespace engine
