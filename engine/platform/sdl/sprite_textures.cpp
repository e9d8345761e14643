/*
 * Turns sprite paths into SDL textures, reading each file once and drawing it again at other sizes
 * when asked. Get first calls Load, which keeps the file's bytes, proportions and state in
 * sources_, then picks a bucket width and looks in textures_ under the sprite name and that
 * bucket. On a miss it decodes the kept bytes, so textures may be evicted without another file
 * read. A PNG has one size and uses bucket 0. A failure clears or leaves unset the source's ok
 * flag, and later calls then return an empty Texture at once.
 */
#include "engine/platform/sdl/sprite_textures.h"
#include "engine/core/decimal_chars.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/platform/sdl/resource_load_log.h"
#include "engine/platform/sdl/sdl_resource_reader.h"

namespace engine {

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, std::string assetsRoot)
    : renderer_(renderer), assetsRoot_(std::move(assetsRoot)) {
    // An empty root stays empty, so that paths remain relative instead of starting at "/".
    if (!assetsRoot_.empty() && assetsRoot_.back() != '/') assetsRoot_ += '/';
}

std::string SpriteTextures::FileFor(const std::string& sprite, const char* extension) const {
    // Resource paths name folders the way designers write them ("Sprites/..."); the folders on
    // disk are lower case, so only the first folder is folded.
    std::string path = sprite;
    size_t slash = path.find('/');
    // A name without a slash is folded whole. The cast to unsigned char is needed because tolower
    // is undefined for negative values.
    size_t end = slash == std::string::npos ? path.size() : slash;
    for (size_t i = 0; i < end; ++i) path[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(path[i])));
    return assetsRoot_ + path + extension;
}

int SpriteTextures::Bucket(float pixels) {
    // The 0.01 absorbs rounding errors: 64.005 still needs 64, not 65. Zero or less counts as 1
    // and ends up in the 16 px bucket.
    int needed = std::max(1, static_cast<int>(std::ceil(pixels - 0.01f)));
    int step = 16;
    while (step * 16 <= needed) step *= 2;
    // Rounds up to a multiple of step, which doubled until needed was below 16 steps. 100 keeps
    // step 16 and gives 112; 300 takes step 32 and gives 320. From 128 px up the extra width stays
    // below an eighth.
    return (needed + step - 1) / step * step;
}

float SpriteTextures::SvgAspect(std::string_view svg) {
    const size_t open = svg.find("<svg");
    const size_t close = open == std::string_view::npos ? open : svg.find('>', open);
    if (close == std::string_view::npos) return 0;
    const std::string_view tag = svg.substr(open, close - open);
    // A plain number, or one in px: the size the rasteriser gives the drawing.
    auto attribute = [tag](std::string_view name) -> float {
        // The leading space stops "width" from matching inside "stroke-width". An attribute
        // written another way, such as in single quotes, counts as absent, and Load then
        // rasterises to learn the proportions.
        const std::string key = " " + std::string(name) + "=\"";
        const size_t at = tag.find(key);
        if (at == std::string_view::npos) return 0;
        const size_t start = at + key.size();
        const size_t end = tag.find('"', start);
        if (end == std::string_view::npos) return 0;
        std::string_view text = tag.substr(start, end - start);
        if (text.size() > 2 && text.substr(text.size() - 2) == "px") text.remove_suffix(2);
        float value = 0;
        auto [rest, error] = engine::DecimalFromChars(text.data(), text.data() + text.size(), value);
        // The number must fill the whole value, so "100%" is rejected because the percent sign is
        // left over.
        return error == std::errc() && rest == text.data() + text.size() && value > 0 ? value : 0;
    };
    const float width = attribute("width");
    const float height = attribute("height");
    return width > 0 && height > 0 ? height / width : 0;
}

const SpriteTextures::Source& SpriteTextures::Load(const std::string& sprite) {
    auto it = sources_.find(sprite);
    if (it != sources_.end()) return it->second;
    // The entry exists before the file is read, with ok false, so a failure is remembered and
    // neither the read nor its log message is repeated.
    Source& source = sources_[sprite];

    std::string svgFile = FileFor(sprite, ".svg");
    std::string pngFile = FileFor(sprite, ".png");
    LoadedFile svg = ReadFileWithRWops(svgFile, kMaxAssetFileBytes);
    // The PNG is tried only when there is no SVG; an SVG that exists but cannot be read is
    // reported, not replaced.
    LoadedFile png = svg.missing ? ReadFileWithRWops(pngFile, kMaxAssetFileBytes) : LoadedFile{};
    if (auto& bytes = svg.bytes) {
        if (float aspect = SvgAspect(*bytes); aspect > 0) {
            source.ok = true;
            source.svg = true;
            source.aspect = aspect;
            source.bytes = std::move(*bytes);
            return source;
        }
        // No plain size on the root element: rasterise the natural size for the proportions.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        SDL_Surface* natural = IMG_LoadSVG_RW(rw);
        SDL_RWclose(rw);
        CountRasterisation(svgFile, 0);
        if (!natural || natural->w <= 0 || natural->h <= 0) {
            Log::Error("Sprite {} could not be read: {}", svgFile, IMG_GetError());
        } else {
            source.ok = true;
            source.svg = true;
            source.aspect = static_cast<float>(natural->h) / static_cast<float>(natural->w);
            source.bytes = std::move(*bytes);
        }
        SDL_FreeSurface(natural);
    } else if (auto& pngBytes = png.bytes) {
        // The final 1 makes SDL_image close the stream, unlike the SVG loaders, which leave that
        // to the caller.
        SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(pngBytes->data(), static_cast<int>(pngBytes->size())), 1);
        if (!surface) {
            Log::Error("Sprite {} could not be read: {}", pngFile, IMG_GetError());
        } else {
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
            if (texture) {
                SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                // Bucket 0 is the key Get builds for a PNG, so the Get that caused this load finds
                // the texture ready.
                textures_.Insert({sprite, 0}, {texture, surface->w, surface->h});
                source.ok = true;
                source.aspect = static_cast<float>(surface->h) / static_cast<float>(std::max(1, surface->w));
                source.bytes = std::move(*pngBytes);
            }
            SDL_FreeSurface(surface);
        }
    } else if (!svg.missing) {
        Log::Error("Sprite {} could not be read: {} {}", sprite, svgFile, svg.problem);
    } else if (!png.missing) {
        Log::Error("Sprite {} could not be read: {} {}", sprite, pngFile, png.problem);
    } else {
        Log::Error("Sprite {} is missing: no file {}", sprite, svgFile);
    }
    return source;
}

namespace {

constexpr int kFlatSize = 16;

// Whether every pixel of the surface is the same.
bool OneColour(const SDL_Surface* surface) {
    if (surface->format->BytesPerPixel != 4 || surface->w <= 0 || surface->h <= 0) return false;
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    const uint32_t first = *reinterpret_cast<const uint32_t*>(pixels);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a row may be padded beyond its pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if (row[x] != first) return false;
        }
    }
    return true;
}

// A small surface of the colour all over the given one.
SDL_Surface* Shrunk(SDL_Surface* surface) {
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, kFlatSize, kFlatSize, 32, surface->format->format);
    // The first pixel can be passed on raw because the small surface has the same pixel format.
    if (small) SDL_FillRect(small, nullptr, *static_cast<const uint32_t*>(surface->pixels));
    return small;
}

}  // namespace

SpriteTextures::Texture SpriteTextures::Get(const std::string& sprite, float pixelWidth, float pixelHeight) {
    const Source& source = Load(sprite);
    if (!source.ok) return {};
    int bucket = 0;
    if (source.flat) {
        bucket = kFlatSize;
    } else if (source.svg) {
        // Wide enough that the height fits too when the drawing is taller than the box.
        float width = std::max(pixelWidth, source.aspect > 0 ? pixelHeight / source.aspect : pixelHeight);
        // For a 40 x 100 box and a drawing of aspect 2, the height needs a width of 50, which
        // becomes bucket 64 and a texture 128 high.
        bucket = Bucket(width);
    }
    std::tuple<std::string, int> key{sprite, bucket};
    if (auto* entry = textures_.Find(key)) return {entry->texture, entry->width, entry->height, source.flat};

    SDL_Surface* surface = nullptr;
    const char* ext = source.svg ? ".svg" : ".png";
    if (source.svg) {
        SDL_RWops* rw = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
        // Height 0 lets SDL_image derive it from the width and the drawing's proportions.
        surface = IMG_LoadSizedSVG_RW(rw, bucket, 0);
        SDL_RWclose(rw);
        CountRasterisation(FileFor(sprite, ext), bucket);
    } else {
        // A PNG evicted from the cache is decoded again from the kept bytes.
        surface = IMG_Load_RW(SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size())), 1);
    }
    bool flat = source.flat;
    if (!flat && source.svg && surface && bucket > kFlatSize && OneColour(surface)) {
        // A veil would otherwise be a texture the size of the screen.
        if (SDL_Surface* small = Shrunk(surface)) {
            SDL_FreeSurface(surface);
            surface = small;
            // Recorded in the source so that later calls go straight to the small size. The key
            // changes with it, since that is where they will look.
            sources_[sprite].flat = flat = true;
            key = {sprite, kFlatSize};
        }
    }
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (!texture) {
        Log::Error("Sprite {} could not be rasterised at {} px: {}", FileFor(sprite, ext), bucket, SDL_GetError());
        SDL_FreeSurface(surface);
        // Stops later calls from trying and logging again on every frame.
        sources_[sprite].ok = false;
        return {};
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The surface's real size is stored, so this comes before the surface is freed.
    auto* entry = textures_.Insert(key, {texture, surface->w, surface->h});
    SDL_FreeSurface(surface);
    return {entry->texture, entry->width, entry->height, flat};
}

}  // namespace engine
