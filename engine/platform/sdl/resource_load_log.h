#pragma once
// Every asset file read and every sprite rasterised in this process, so start-up can be checked
// for work done twice (a file read again, a sprite rasterised again at a size it already has).
#include <map>
#include <string>
#include <utility>

namespace engine {

struct ResourceLoads {
    std::map<std::string, int> fileReads;                       // by file path, successful reads only
    std::map<std::pair<std::string, int>, int> rasterisations;  // by sprite file and width in px

    // The entries counted more than once, one line each ("FILE read 2 times"); empty when none.
    std::string Repeats() const;
    int TotalReads() const;
    int TotalRasterisations() const;
};

void CountFileRead(const std::string& path);
void CountRasterisation(const std::string& file, int widthPixels);
// A copy of the counts so far (reads may come from more than one thread).
ResourceLoads ResourceLoadsSoFar();
void ClearResourceLoads();

}  // namespace engine
