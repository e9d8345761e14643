#pragma once
// The platform on SDL2: a resizable portrait window with the canvas in its middle at the screen's
// full resolution, touch and mouse input, SDL_mixer sound, the OS services, and the pref path.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/platform/null/headless_platform.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl/draw_list_renderer.h"
#include "engine/platform/sdl/sdl_audio_device.h"
#include "engine/platform/sdl/sdl_event_translator.h"

namespace engine {

class SdlPlatform final : public Platform {
public:
    struct Options {
        std::string assetsRoot = "assets";  // holds sprites/ and fonts/
        int windowWidth = 450;              // portrait 9:16 that fits a laptop screen
        int windowHeight = 800;
        bool fullscreen = false;
        bool vsync = true;
        std::string prefPath;  // player data folder (--save DIR); empty: SDL's pref path
        std::string title = "Orchardia";
        // Window pixels kept clear of the HUD, as a phone's notch and gesture bar would be.
        SafeInsets safeArea;
    };

    // Opens the window, renderer and sound; nullptr with a logged reason when there is no display.
    static std::unique_ptr<SdlPlatform> Create(const Options& options);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool Headless() const override { return false; }
    // Real seconds since the previous call, at most 0.1 so a hitch cannot fling pieces.
    double FrameSeconds() override;
    void PollEvents(std::vector<PlatformEvent>& out) override;
    void Present(const DrawList& list) override;
    // Rendered offscreen in the window's shape, one image pixel per canvas pixel.
    bool SaveScreenshot(const DrawList& list, const std::string& pngPath) override;
    AudioDevice& Audio() override { return *audio_; }
    Vec2 WindowSize() const override;
    // The options' window-pixel insets in drawable pixels (twice as many on a high-density screen).
    SafeInsets SafeArea() const override;
    void OpenUrl(const std::string& url) override;
    void ShareText(const std::string& subject, const std::string& body) override;
    void SetClipboard(const std::string& text) override;
    std::string PrefPath() override;

    // Window coordinates (as SDL reports the mouse) to canvas pixels.
    Vec2 WindowToCanvas(Vec2 window) const { return translator_.WindowToCanvas(window.x, window.y); }
    SDL_Window* Window() const { return window_; }

private:
    explicit SdlPlatform(Options options);
    bool Open();
    void RefreshView();

    Options options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool ttfStarted_ = false;
    std::unique_ptr<DrawListRenderer> drawer_;
    std::unique_ptr<SdlAudioDevice> audio_;
    HeadlessPlatform::Screenshotter screenshotter_;
    Vec2 screenshotSize_;
    SdlEventTranslator translator_;
    Uint64 lastCounter_ = 0;
    std::string prefPath_;
};

}  // namespace engine
