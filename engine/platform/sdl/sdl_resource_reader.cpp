#include "engine/platform/sdl/sdl_resource_reader.h"

#include <SDL.h>

#include "engine/platform/sdl/resource_load_log.h"

namespace engine {

std::optional<std::string> ReadFileWithRWops(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string bytes;
    Sint64 size = SDL_RWsize(rw);
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        size_t got = SDL_RWread(rw, bytes.data(), 1, bytes.size());
        bytes.resize(got);
        if (got != static_cast<size_t>(size)) {
            SDL_RWclose(rw);
            return std::nullopt;
        }
    } else {
        // Streams that cannot tell their size are read to the end in blocks.
        char block[16384];
        size_t got;
        while ((got = SDL_RWread(rw, block, 1, sizeof block)) > 0) bytes.append(block, got);
    }
    SDL_RWclose(rw);
    CountFileRead(path);
    return bytes;
}

}  // namespace engine
