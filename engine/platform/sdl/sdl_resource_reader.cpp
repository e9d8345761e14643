#include "engine/platform/sdl/sdl_resource_reader.h"

#include <SDL.h>

#include "engine/platform/sdl/resource_load_log.h"

namespace engine {

LoadedFile ReadFileWithRWops(const std::string& path, size_t cap) {
    LoadedFile checked = CheckFileOnDisk(path, cap);
    if (!checked.problem.empty() && !checked.missing) return checked;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return LoadedFile::Missing();
    // Read in blocks whatever size the stream claims: a size can be wrong or absent, and the
    // cap is what bounds the read.
    std::string bytes;
    char block[16384];
    size_t got = 0;
    while (bytes.size() <= cap && (got = SDL_RWread(rw, block, 1, sizeof block)) > 0) bytes.append(block, got);
    SDL_RWclose(rw);
    if (bytes.size() > cap) return LoadedFile::Refused(TooLargeProblem(cap));
    CountFileRead(path);
    return LoadedFile::Of(std::move(bytes));
}

}  // namespace engine
