/*
 * Renders a DrawList into a memory surface and writes that surface to a PNG. The factory wraps one
 * Offscreen in a callable; each call goes through Ready, which builds surface, renderer and drawer
 * if they are absent, then draws, flushes and saves. A drawer that exists means the whole chain is
 * ready, so later calls skip the set-up unless Release has torn it down.
 */
#include "engine/platform/sdl/offscreen_screenshotter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/platform/sdl/draw_list_renderer.h"

namespace engine {
namespace {

class Offscreen {
public:
    Offscreen(std::string assetsRoot, int width, int height, bool keep)
        : assetsRoot_(std::move(assetsRoot)), width_(width), height_(height), keep_(keep) {}
    ~Offscreen() { Release(); }
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    // Returns true only when the PNG was written; set-up and write failures are logged with the
    // path. Without keep_ the chain is released even after a failed write.
    bool Save(const DrawList& list, const std::string& pngPath) {
        if (!Ready(pngPath)) return false;
        drawer_->Draw(list);
        // SDL may queue draw calls, so without the flush the surface could be saved before the
        // last of them reach it.
        SDL_RenderFlush(renderer_);
        const bool saved = IMG_SavePNG(surface_, pngPath.c_str()) == 0;
        if (!saved) Log::Error("Screenshot {} not written: {}", pngPath, IMG_GetError());
        if (!keep_) Release();
        return saved;
    }

private:
    // Order matters: the drawer needs a live renderer, and the renderer draws into the surface.
    // Resetting the pointers and the flag lets Ready start again and makes a second Release
    // harmless.
    void Release() {
        drawer_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        renderer_ = nullptr;
        surface_ = nullptr;
        if (ttfStarted_) TTF_Quit();
        ttfStarted_ = false;
    }

    bool Ready(const std::string& pngPath) {
        if (drawer_) return true;
        if (width_ <= 0 || height_ <= 0) {
            Log::Error("Screenshot {} not written: size {}x{} is empty", pngPath, width_, height_);
            return false;
        }
        // Only the image and font libraries are needed: no video subsystem, so no display.
        if (SDL_Init(0) != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
            Log::Error("Screenshot {} not written: {}", pngPath, SDL_GetError());
            return false;
        }
        // The flag pairs one TTF_Init with one TTF_Quit, even when a later step fails and Ready is
        // tried again.
        if (!ttfStarted_) {
            if (TTF_Init() != 0) {
                Log::Error("Screenshot {} not written: {}", pngPath, TTF_GetError());
                return false;
            }
            ttfStarted_ = true;
        }
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_) {
            Log::Error("Screenshot {} not written: no software renderer: {}", pngPath, SDL_GetError());
            return false;
        }
        drawer_ = std::make_unique<DrawListRenderer>(renderer_, assetsRoot_);
        return true;
    }

    std::string assetsRoot_;
    int width_, height_;
    bool keep_;
    bool ttfStarted_ = false;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<DrawListRenderer> drawer_;
};

}  // namespace

// The visible area is measured in canvas units, so its rounded sides serve directly as pixel
// counts.
Vec2 ScreenshotSize(Vec2 windowSize) {
    const CanvasRect screen = ScreenFit::Of(static_cast<int>(std::lround(windowSize.x)),
                                            static_cast<int>(std::lround(windowSize.y)))
                                  .Visible();
    return {std::round(screen.Width()), std::round(screen.Height())};
}

HeadlessPlatform::Screenshotter MakeOffscreenScreenshotter(std::string assetsRoot, int width, int height, bool keep) {
    // Shared ownership keeps the lambda copyable although Offscreen is not; copies draw on the
    // same surface, and the last one destroyed frees it.
    auto offscreen = std::make_shared<Offscreen>(std::move(assetsRoot), width, height, keep);
    return [offscreen](const DrawList& list, const std::string& pngPath) { return offscreen->Save(list, pngPath); };
}

}  // namespace engine
