/*
 * Opens an SDL window with a renderer, a drawer and a sound device, and serves the engine's frame
 * loop and OS requests through them. Create calls Open, and when a step there fails the half-built
 * object is dropped, so the destructor has to cope with parts that were not reached. Sizes come in
 * two units: SDL reports the window in its own units and the renderer in drawable pixels.
 * RefreshView hands both to the event translator at start-up and on each size change, and SafeArea
 * scales by their ratio.
 */
#include "engine/platform/sdl/sdl_platform.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/sdl/offscreen_screenshotter.h"
#include "engine/store/private_folder.h"

namespace engine {

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const Options& options) {
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform(options));
    if (!platform->Open()) return nullptr;
    return platform;
}

SdlPlatform::SdlPlatform(Options options) : options_(std::move(options)) {}

bool SdlPlatform::Open() {
    // The back key must reach the game (it opens the pause or exit dialog) instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("No window: SDL could not start video: {}", SDL_GetError());
        return false;
    }
    // IMG_Init returns the formats that are ready, so the PNG bit is tested. Missing PNG or font
    // support is logged and start-up goes on; only a failure of video, window or renderer makes
    // Open return false.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) Log::Warning("PNG support missing: {}", IMG_GetError());
    if (TTF_Init() != 0) {
        Log::Error("Fonts unavailable: {}", TTF_GetError());
    } else {
        ttfStarted_ = true;
    }

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int width = std::max(1, options_.windowWidth), height = std::max(1, options_.windowHeight);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               flags);
    if (!window_) {
        Log::Error("No window: {}", SDL_GetError());
        return false;
    }
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    // Index -1 takes the first driver that supports the requested flags.
    renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
    if (!renderer_) {
        Log::Warning("No accelerated renderer ({}): drawing in software", SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        Log::Error("No renderer: {}", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) Log::Info("Renderer {}", info.name);

    drawer_ = std::make_unique<DrawListRenderer>(renderer_, options_.assetsRoot);
    audio_ = std::make_unique<SdlAudioDevice>();
    // Needs both window_ and renderer_. The clock starts last, so the first FrameSeconds does not
    // count the time spent opening.
    RefreshView();
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

SdlPlatform::~SdlPlatform() {
    // The order matters: drawer_ was built on renderer_ and must go before it, and the renderer
    // goes before its window. Left to the members' own destructors, drawer_ would outlive both.
    screenshotter_ = nullptr;
    audio_.reset();
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (ttfStarted_) TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlPlatform::RefreshView() {
    SdlEventTranslator::View view;
    SDL_GetWindowSize(window_, &view.windowWidth, &view.windowHeight);
    SDL_GetRendererOutputSize(renderer_, &view.outputWidth, &view.outputHeight);
    translator_.SetView(view);
}

double SdlPlatform::FrameSeconds() {
    Uint64 now = SDL_GetPerformanceCounter();
    double seconds = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    // Moves on even when the result is clamped, so time lost to a stall is dropped: after 2 s the
    // call returns 0.1 and the next one measures from here.
    lastCounter_ = now;
    return std::clamp(seconds, 0.0, 0.1);
}

void SdlPlatform::PollEvents(std::vector<PlatformEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Refreshed before translating, so later events in the same batch are mapped with the new
        // size.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshView();
        translator_.Translate(event, out);
    }
}

void SdlPlatform::Present(const DrawList& list) {
    drawer_->Draw(list);
    SDL_RenderPresent(renderer_);
}

bool SdlPlatform::SaveScreenshot(const DrawList& list, const std::string& pngPath) {
    const Vec2 size = ScreenshotSize(WindowSize());
    // Kept between shots and rebuilt only when the window leads to another image size.
    if (!screenshotter_ || !(size == screenshotSize_)) {
        // A shot is rare in the window: its textures and surface go again straight after.
        screenshotter_ = MakeOffscreenScreenshotter(options_.assetsRoot, static_cast<int>(size.x),
                                                    static_cast<int>(size.y), false);
        screenshotSize_ = size;
    }
    return screenshotter_(list, pngPath);
}

Vec2 SdlPlatform::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

SafeInsets SdlPlatform::SafeArea() const {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const Vec2 output = WindowSize();
    // A 450-unit window with 900 output pixels gives 2, so a left inset of 10 becomes 20. A zero
    // window size falls back to 1 instead of dividing by zero.
    const float sx = windowWidth > 0 ? output.x / static_cast<float>(windowWidth) : 1;
    const float sy = windowHeight > 0 ? output.y / static_cast<float>(windowHeight) : 1;
    const SafeInsets& in = options_.safeArea;
    return {in.left * sx, in.top * sy, in.right * sx, in.bottom * sy};
}

void SdlPlatform::OpenUrl(const std::string& url) {
    Log::Info("Open URL {}", url);
    if (SDL_OpenURL(url.c_str()) != 0) Log::Error("Could not open {}: {}", url, SDL_GetError());
}

void SdlPlatform::ShareText(const std::string& subject, const std::string& body) {
    // A desktop has no share sheet; the clipboard is the nearest thing to handing text to another app.
    Log::Info("Share \"{}\"", subject);
    SetClipboard(body);
}

void SdlPlatform::SetClipboard(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) Log::Error("Clipboard not set: {}", SDL_GetError());
}

std::string SdlPlatform::PrefPath() {
    // Worked out on the first call and kept, so the folder is created at most once per run.
    if (!prefPath_.empty()) return prefPath_;
    if (!options_.prefPath.empty()) {
        prefPath_ = options_.prefPath;
        // The path ends in a slash, as SDL's own does, so a file name can be appended directly.
        if (prefPath_.back() != '/') prefPath_ += '/';
        std::string problem;
        if (!CreatePrivateFolder(prefPath_, problem))
            Log::Error("Save folder {} could not be created: {}", prefPath_, problem);
        return prefPath_;
    }
    char* path = SDL_GetPrefPath("Orchardia", "Orchardia");
    if (path) {
        prefPath_ = path;
        // SDL allocated the string, so it is copied first and then released with SDL's own free.
        SDL_free(path);
    } else {
        Log::Error("No save folder from the system ({}): saving next to the game", SDL_GetError());
        prefPath_ = "./";
    }
    return prefPath_;
}

}  // namespace engine
