/*
 * Creates folders and an empty file that their owner alone can open, passing the mode to the
 * creating call so that no wider permission exists even briefly. What already exists keeps its
 * mode.
 */
#include "engine/store/private_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

bool CreatePrivateFolder(const std::string& folder, std::string& problem) {
    if (folder.empty()) return true;
    std::error_code error;
    fs::path path = fs::path(folder).lexically_normal();
    std::vector<fs::path> missing;
    // Climbs to the nearest existing ancestor: with only a present, a/b/c collects a/b/c, then
    // a/b, which are created in reverse.
    for (fs::path p = path; !p.empty() && !fs::exists(p, error); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (it->filename().empty()) continue;  // the trailing '/' of "dir/"
        // EEXIST passes because another process may have just made it.
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
            problem = it->string() + ": " + std::strerror(errno);
            return false;
        }
    }
    if (!fs::is_directory(path, error)) {
        problem = path.string() + ": not a folder";
        return false;
    }
    return true;
}

void CreatePrivateFile(const std::string& path) {
    // O_EXCL fails on an existing file, leaving it untouched.
    int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

}  // namespace engine
