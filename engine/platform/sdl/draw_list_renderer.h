#pragma once
// Draws a DrawList onto any SDL_Renderer (a window's or a software one): the 720 x 1280 canvas
// sits in the middle of the renderer's output (ScreenFit) and the whole output is drawn, at its
// full resolution, so sprites, corners and text stay sharp on high-density screens.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/platform/sdl/shape_geometry.h"
#include "engine/platform/sdl/sprite_textures.h"
#include "engine/platform/sdl/text_textures.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen_fit.h"

namespace engine {

class DrawListRenderer {
public:
    // assetsRoot holds sprites/ and fonts/; the renderer must outlive this object.
    DrawListRenderer(SDL_Renderer* renderer, const std::string& assetsRoot);

    // Clears the whole output to the list's clear colour and draws every command in order.
    // Does not present.
    void Draw(const DrawList& list);
    // The canvas placement in the renderer's current output.
    ScreenFit CurrentFit() const;

private:
    void DrawCommandNow(const DrawCommand& command, const ScreenFit& box);
    // Draws the command only inside the region (and inside outer, the whole output).
    void DrawClipped(const DrawCommand& command, const ClipRegion& region, const ScreenFit& box, const SDL_Rect& outer);
    void DrawSprite(const DrawCommand& command, const ScreenFit& box);
    void DrawRect(const DrawCommand& command, const ScreenFit& box);
    void DrawText(const DrawCommand& command, const ScreenFit& box);
    void FlushGeometry(SDL_Texture* texture);

    // A texture not drawn for this many frames (two seconds at 60 a second) is let go: the
    // map's while a level is played, the in-between sizes of an animation. Drawn again, it is
    // rasterised again, which costs what its first drawing did.
    static constexpr uint64_t kIdleFrames = 120;
    // Textures up to 64 x 64 pixels (16 KB) stay: the in-between sizes of pieces and sparks
    // come back every few seconds, and rasterising them again would cost frames for little.
    static constexpr int64_t kKeptPixels = int64_t{64} * 64;

    SDL_Renderer* renderer_;
    SpriteTextures sprites_;
    TextTextures texts_;
    Geometry geometry_;
    bool geometryFailed_ = false;  // reported once, not every frame
};

}  // namespace engine
