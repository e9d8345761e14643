#pragma once
// Text and asset files, read by resource path ("Levels/27") under the assets folder. Every text
// the game reads (levels, configs, input scripts, scenarios) comes through here, so each is a
// regular file under kMaxTextFileBytes or a problem that names it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/file_reading.h"

namespace engine {

class Resources {
public:
    // Reads one file of at most `cap` bytes; a test or a backend plugs in its own.
    using FileReader = std::function<LoadedFile(const std::string& path, size_t cap)>;

    static void SetRoot(std::string assetsRoot);
    static const std::string& Root();
    // The SDL backend points this at SDL_RWops so packaged Android assets read the same way.
    static void SetReader(FileReader reader);
    // File path of a resource: the first folder is lower-cased ("Levels/27" -> "<root>/levels/27").
    static std::string PathOf(const std::string& resourcePath);
    // A text resource; tries the path as is, then with ".txt" when nothing is there.
    static LoadedFile Read(const std::string& resourcePath);
    // The text of a resource, or nullopt for any problem (for callers with nothing to report).
    static std::optional<std::string> LoadText(const std::string& resourcePath);
    // A text file named by the user (an input script, a scenario, a level to lint), read like a
    // resource but by its own path.
    static LoadedFile ReadFile(const std::string& filePath);
    // Changes whenever the root or the reader changes, so what callers derive from the set
    // of files (how many levels ship, say) can be kept until then.
    static uint64_t Generation();
};

}  // namespace engine
