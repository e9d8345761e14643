#include "engine/core/resources.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::string gRoot = "assets";
Resources::FileReader gReader;
uint64_t gGeneration = 0;

std::optional<std::string> ReadWithStreams(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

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
    for (size_t i = 0; i < relative.size() && i < slash; ++i) {
        relative[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(relative[i])));
    }
    return gRoot + "/" + relative;
}

std::optional<std::string> Resources::LoadText(const std::string& resourcePath) {
    // Resource paths come from level numbers and our own names; refuse anything that could
    // climb out of the assets folder.
    if (resourcePath.find("..") != std::string::npos || (!resourcePath.empty() && resourcePath[0] == '/')) {
        return std::nullopt;
    }
    const std::string path = PathOf(resourcePath);
    const auto& read = gReader ? gReader : FileReader(ReadWithStreams);
    if (auto text = read(path)) return text;
    return read(path + ".txt");
}

}  // namespace engine
