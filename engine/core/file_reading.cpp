/*
 * Loads a whole file in two stages: the path is judged by its file status, then opened and read in
 * blocks until the end or the cap. The outcome comes back as a LoadedFile, so callers test its
 * fields. The file system queries take an error code, so their failures become a problem text
 * rather than an exception.
 */
#include "engine/core/file_reading.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

std::string TooLargeProblem(size_t cap) {
    // The largest unit that divides the cap exactly is used, so nothing is rounded: 16777216 gives
    // "16 MiB", 1536 gives "1536 bytes".
    const std::string amount = cap % (size_t{1} << 20) == 0 ? fmt::format("{} MiB", cap >> 20)
                               : cap % 1024 == 0            ? fmt::format("{} KiB", cap >> 10)
                                                            : fmt::format("{} bytes", cap);
    return fmt::format("is larger than {}, the most such a file may hold", amount);
}

LoadedFile CheckFileOnDisk(const std::string& path, size_t cap) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // Tested before `error`, which a missing path can set too; the other order would report it as
    // Refused.
    if (status.type() == fs::file_type::not_found) return LoadedFile::Missing();
    if (error) return LoadedFile::Refused("cannot be looked at: " + error.message());
    if (status.type() == fs::file_type::directory) return LoadedFile::Refused("is a folder, not a file");
    if (status.type() != fs::file_type::regular) {
        return LoadedFile::Refused("is not a regular file (a device, a pipe or a socket)");
    }
    const uintmax_t size = fs::file_size(path, error);
    // A failed size query passes here, since the read loop applies the cap again.
    if (!error && size > cap) return LoadedFile::Refused(TooLargeProblem(cap));
    return {};
}

LoadedFile ReadFileFromDisk(const std::string& path, size_t cap) {
    if (LoadedFile checked = CheckFileOnDisk(path, cap); checked.missing || !checked.problem.empty()) return checked;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return LoadedFile::Refused(fmt::format("cannot be opened: {}", std::strerror(errno)));
    std::string bytes;
    char block[16384];
    // The loop may run up to one block past the cap; that excess tells an oversized file from one
    // of exactly `cap` bytes.
    size_t got = 0;
    while (bytes.size() <= cap && (got = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, got);
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may overwrite errno.
    const int readError = errno;
    std::fclose(file);
    if (failed) return LoadedFile::Refused(fmt::format("cannot be read: {}", std::strerror(readError)));
    if (bytes.size() > cap) return LoadedFile::Refused(TooLargeProblem(cap));
    return LoadedFile::Of(std::move(bytes));
}

}  // namespace engine
