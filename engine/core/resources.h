#pragma once
// Text and asset files, read by resource path ("Levels/27") under the assets folder.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Resources {
public:
    using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

    static void SetRoot(std::string assetsRoot);
    static const std::string& Root();
    // The SDL backend points this at SDL_RWops so packaged Android assets read the same way.
    static void SetReader(FileReader reader);
    // File path of a resource: the first folder is lower-cased ("Levels/27" -> "<root>/levels/27").
    static std::string PathOf(const std::string& resourcePath);
    // Text of a resource; tries the path as is, then with ".txt". nullopt when absent.
    static std::optional<std::string> LoadText(const std::string& resourcePath);
    // Changes whenever the root or the reader changes, so what callers derive from the set
    // of files (how many levels ship, say) can be kept until then.
    static uint64_t Generation();
};

}  // namespace engine
