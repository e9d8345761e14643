#pragma once
// Sprite textures by resource path, rasterised from SVG at the pixel size the screen needs.
// Sizes are rounded up to buckets so a sprite that grows in an animation is rasterised a few
// times per doubling, not every frame.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/platform/sdl/texture_cache.h"

namespace engine {

class SpriteTextures {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        // A drawing of one colour all over (a veil, a plain square), kept as a small texture
        // of that colour: stretched to any size it looks the same.
        bool flat = false;
    };

    SpriteTextures(SDL_Renderer* renderer, std::string assetsRoot);

    // A texture at least pixelWidth x pixelHeight (for SVG), or an empty Texture when the
    // sprite's file is missing or unreadable (logged once per sprite).
    Texture Get(const std::string& sprite, float pixelWidth, float pixelHeight);

    // Ends a drawn frame: textures not drawn in the last `idleFrames` frames are destroyed,
    // to be rasterised again when they are drawn again.
    void EndFrame(uint64_t idleFrames, int64_t minPixels) { textures_.EndFrame(idleFrames, minPixels); }

    // The file a resource path names: "Sprites/pieces/fruit_0" -> <root>/sprites/pieces/fruit_0.svg.
    std::string FileFor(const std::string& sprite, const char* extension) const;
    // Rasterisation width for a needed width: a multiple of 16 px, coarser for big sprites.
    static int Bucket(float pixels);
    // Height / width of an SVG drawing from the plain width and height of its root element, so
    // it need not be rasterised at its natural size to learn its proportions; 0 when it has none.
    static float SvgAspect(std::string_view svg);

private:
    struct Source {
        bool ok = false;
        bool svg = false;
        std::string bytes;  // the SVG text, kept to rasterise other sizes
        float aspect = 1;   // height / width of the drawing
        bool flat = false;  // found to be one colour all over when first rasterised
    };
    const Source& Load(const std::string& sprite);

    SDL_Renderer* renderer_;
    std::string assetsRoot_;
    std::map<std::string, Source> sources_;
    TextureCache<std::tuple<std::string, int>> textures_{512};
};

}  // namespace engine
