#pragma once
// Whole-file reads that cannot be made to run away: only a regular file is read, and never
// more than a cap. A folder, a device such as /dev/zero, a pipe or an oversized file gives a
// problem to report instead of an endless read or an allocation the size of the disk.
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// Levels, configs, input scripts and scenarios: the largest shipped one is a few KiB.
inline constexpr size_t kMaxTextFileBytes = size_t{1} << 20;
// Sprites and fonts: the bundled font, the largest asset, is about 130 KiB.
inline constexpr size_t kMaxAssetFileBytes = size_t{16} << 20;

struct LoadedFile {
    std::optional<std::string> bytes;  // the whole file, when it was read
    std::string problem;               // otherwise why not, to follow the file's name ("is a folder, not a file")
    bool missing = false;              // nothing is there at all, as opposed to something unreadable

    static LoadedFile Of(std::string bytes) { return {std::move(bytes), {}, false}; }
    static LoadedFile Missing() { return {std::nullopt, "does not exist", true}; }
    static LoadedFile Refused(std::string problem) { return {std::nullopt, std::move(problem), false}; }
};

// What the file system says about `path` before it is opened: Missing when nothing is there,
// Refused for anything but a regular file of at most `cap` bytes, and no bytes and no problem
// when it may be read.
LoadedFile CheckFileOnDisk(const std::string& path, size_t cap);

// The "is larger than ..." problem of a file past `cap` bytes.
std::string TooLargeProblem(size_t cap);

// Reads a file with the C library after CheckFileOnDisk; stops past `cap` bytes even when the
// file grows while it is read.
LoadedFile ReadFileFromDisk(const std::string& path, size_t cap);

}  // namespace engine
