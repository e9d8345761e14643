#pragma once
// Text rendered with the bundled Comfortaa at the real pixel size, one texture per label,
// kept by (text, size, colours, outline) so a steady label costs nothing per frame.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/platform/sdl/texture_cache.h"
#include "engine/render/draw_list.h"

namespace engine {

struct TextStyle {
    int pixelSize = 32;
    bool bold = false;
    TextAlign align = TextAlign::Center;  // of the lines against the widest one
    SDL_Color color{255, 255, 255, 255};  // alpha is not baked: the caller modulates it per draw
    SDL_Color outlineColor{0, 0, 0, 0};
    int outlinePixels = 0;
};

class TextTextures {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    TextTextures(SDL_Renderer* renderer, std::string assetsRoot);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // The text as one texture, lines split at '\n'; empty when the font is missing (logged once).
    Texture Get(const std::string& text, const TextStyle& style);
    // Ends a drawn frame: labels not drawn in the last `idleFrames` frames are destroyed.
    void EndFrame(uint64_t idleFrames, int64_t minPixels) { textures_.EndFrame(idleFrames, minPixels); }

private:
    TTF_Font* Font(bool bold, int pixelSize, int outline);
    SDL_Surface* Render(const std::string& text, const TextStyle& style);

    using Key = std::tuple<std::string, int, bool, int, uint32_t, uint32_t, int>;
    SDL_Renderer* renderer_;
    std::string assetsRoot_;
    std::string fontBytes_[2];  // regular, bold; fonts read from memory keep these alive
    bool fontTried_[2] = {false, false};
    struct OpenFont {
        TTF_Font* font = nullptr;
        int pixelSize = 0;  // the size it is set to now
    };
    std::map<std::tuple<bool, int>, OpenFont> fonts_;  // by weight (bold) and outline
    TextureCache<Key> textures_{256};
};

}  // namespace engine
