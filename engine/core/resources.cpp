/*
 * Maps resource names to file paths under one root and reads them through a replaceable reader.
 * Read checks the name, builds the path with PathOf and tries up to two files, while ReadFile
 * takes its path as given; both end in the same size-capped step. Root, reader and generation
 * counter are shared by the whole program.
 */
#include "engine/core/resources.h"

#include <cctype>

namespace engine {
namespace {
std::string gRoot = "assets";
Resources::FileReader gReader;
uint64_t gGeneration = 0;

LoadedFile ReadThroughReader(const std::string& path) {
    LoadedFile file = gReader ? gReader(path, kMaxTextFileBytes) : ReadFileFromDisk(path, kMaxTextFileBytes);
    // A reader from a test hands back whole strings; the cap holds for them too.
    if (file.bytes && file.bytes->size() > kMaxTextFileBytes)
        return LoadedFile::Refused(TooLargeProblem(kMaxTextFileBytes));
    return file;
}
}  // namespace

// Trailing slashes go before the comparison, so "assets/" equals "assets" and leaves the
// generation alone; a lone "/" is kept.
void Resources::SetRoot(std::string assetsRoot) {
    while (assetsRoot.size() > 1 && assetsRoot.back() == '/') assetsRoot.pop_back();
    if (assetsRoot == gRoot) return;
    gRoot = std::move(assetsRoot);
    ++gGeneration;
}

uint64_t Resources::Generation() { return gGeneration; }

const std::string& Resources::Root() { return gRoot; }

void Resources::SetReader(FileReader reader) {
    gReader = std::move(reader);
    ++gGeneration;
}

std::string Resources::PathOf(const std::string& resourcePath) {
    std::string relative = resourcePath;
    size_t slash = relative.find('/');
    // Without a '/', slash is npos and the whole name is lower-cased: "Levels/Easy" gives
    // "levels/Easy", "Config" gives "config".
    for (size_t i = 0; i < relative.size() && i < slash; ++i) {
        relative[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(relative[i])));
    }
    return gRoot + "/" + relative;
}

LoadedFile Resources::Read(const std::string& resourcePath) {
    // Resource paths come from level numbers and our own names; refuse anything that could
    // climb out of the assets folder.
    if (resourcePath.find("..") != std::string::npos || (!resourcePath.empty() && resourcePath[0] == '/')) {
        return LoadedFile::Refused("is not a path inside the assets folder");
    }
    const std::string path = PathOf(resourcePath);
    LoadedFile file = ReadThroughReader(path);
    // Only a missing file leads to the ".txt" try; when that is missing too, the first result is
    // returned.
    if (!file.missing) return file;
    LoadedFile withSuffix = ReadThroughReader(path + ".txt");
    return withSuffix.missing ? file : withSuffix;
}

std::optional<std::string> Resources::LoadText(const std::string& resourcePath) { return Read(resourcePath).bytes; }

LoadedFile Resources::ReadFile(const std::string& filePath) { return ReadThroughReader(filePath); }

}  // namespace engine
