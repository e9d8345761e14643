// orchardia: the game. Windowed on SDL2, or headless for tests and screenshots.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/orchardia/command_line.h"
#include "app/orchardia/frame_stats.h"
#include "app/orchardia/game_start.h"
#include "app/orchardia/scripted_platform.h"
#include "app/orchardia/startup_stats.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/null/headless_platform.h"
#include "engine/platform/sdl/offscreen_screenshotter.h"
#include "engine/platform/sdl/sdl_audio_device.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/sdl/sdl_resource_reader.h"
#include "game/audio/audio_clips.h"
#include "game/core/input_script.h"

namespace fs = std::filesystem;

namespace {

std::string DefaultDataDir(const char* argv0) {
    std::error_code error;
    fs::path exe = fs::canonical("/proc/self/exe", error);
    if (error) exe = fs::absolute(argv0);
    // A build tree keeps the assets beside the binary; an installed game keeps them under share/.
    fs::path beside = exe.parent_path() / "assets";
    fs::path installed = exe.parent_path().parent_path() / "share" / "orchardia" / "assets";
    if (!fs::is_directory(beside, error) && fs::is_directory(installed, error)) return installed.string();
    return beside.string();
}

// Writes the screenshot of the current state; false (and a message) when it fails.
bool Screenshot(engine::Platform& platform, const std::string& file) {
    if (platform.SaveScreenshot(engine::Engine::Get().CollectDrawList(), file)) return true;
    std::fprintf(stderr, "orchardia: could not write the screenshot %s\n", file.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    StartupStats startupStats;
    CommandLine options;
    if (auto status = ParseCommandLine(argc, argv, options)) return *status;

    const std::string data = options.data.empty() ? DefaultDataDir(argv[0]) : options.data;
    if (!fs::is_directory(data)) {
        std::fprintf(stderr, "orchardia: --data: %s is not a folder with the game's assets\n", data.c_str());
        return 2;
    }
    engine::Resources::SetRoot(data);
    engine::Resources::SetReader(engine::ReadFileWithRWops);

    std::vector<game::ScriptEvent> scriptEvents;
    if (!options.script.empty()) {
        const engine::LoadedFile file = engine::Resources::ReadFile(options.script);
        if (!file.bytes) {
            std::fprintf(stderr, "orchardia: --script: cannot read the script: %s %s\n", options.script.c_str(),
                         file.problem.c_str());
            return 2;
        }
        game::InputScript script = game::ParseInputScript(*file.bytes, options.script);
        if (!script.Ok()) {
            for (const std::string& error : script.errors) std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        scriptEvents = std::move(script.events);
    }

    const engine::SafeInsets safeArea{options.safeLeft, options.safeTop, options.safeRight, options.safeBottom};
    std::unique_ptr<engine::SdlAudioDevice> headlessAudio;
    std::unique_ptr<engine::HeadlessPlatform> headless;
    std::unique_ptr<engine::SdlPlatform> windowed;
    engine::Platform* base = nullptr;
    if (options.headless) {
        // Screenshots in the window's shape, one pixel per canvas pixel, whatever its resolution.
        const engine::Vec2 window{static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)};
        const engine::Vec2 shot = engine::ScreenshotSize(window);
        headless = std::make_unique<engine::HeadlessPlatform>(
            options.save, engine::MakeOffscreenScreenshotter(data, static_cast<int>(shot.x), static_cast<int>(shot.y)));
        headless->SetWindowSize(window);
        headless->SetSafeArea(safeArea);
        if (options.audio) {
            headlessAudio = std::make_unique<engine::SdlAudioDevice>();
            headless->UseAudio(headlessAudio.get());
        }
        base = headless.get();
    } else {
        engine::SdlPlatform::Options sdl;
        sdl.assetsRoot = data;
        sdl.windowWidth = options.windowWidth;
        sdl.windowHeight = options.windowHeight;
        sdl.fullscreen = options.fullscreen;
        sdl.safeArea = safeArea;
        sdl.prefPath = options.save;
        windowed = engine::SdlPlatform::Create(sdl);
        if (!windowed) {
            std::fprintf(stderr, "orchardia: no window could be opened (try --headless)\n");
            return 1;
        }
        base = windowed.get();
    }
    ScriptedPlatform platform(*base, std::move(scriptEvents));
    startupStats.Mark(options.headless ? "platform ready" : "window open");
    const std::string saveFolder = options.save.empty() ? platform.PrefPath() : options.save;
    if (!options.headless || options.audio) {
        game::SetAudioRendering(true);
        // Rendered once per version of the sounds and kept with the player's data; a run with
        // no save folder renders them every time.
        if (!saveFolder.empty()) game::SetAudioCacheFolder((fs::path(saveFolder) / "cache").string());
        game::StartRenderingAudio();  // read or rendered while the scenes start
    }

    engine::Engine& eng = engine::Engine::Get();
    GameStart start(options, platform, saveFolder);
    startupStats.Mark("scene \"" + options.scene + "\" built");

    bool ok = true;
    FrameStats frameStats;
    const bool timing = !options.frameStats.empty() || options.startupStats;
    for (int frame = 1;; ++frame) {
        if (options.startupStats) startupStats.BeforeFrame(eng.ActiveSceneName());
        if (!options.frameStats.empty()) frameStats.BeginFrame();
        eng.RunFrame();
        if (!options.frameStats.empty()) frameStats.EndFrame();
        if (options.startupStats) startupStats.AfterFrame(eng.ActiveSceneName());
        start.AfterFrame();
        for (const std::string& file : platform.TakeDueScreenshots()) ok = Screenshot(platform, file) && ok;
        if (eng.QuitRequested()) break;
        if (options.frames) {
            if (frame >= *options.frames) break;
        } else if ((options.headless || timing) && platform.Finished()) {
            // A timed windowed run ends with its script, so its figures cover the same frames.
            break;
        }
    }
    if (!options.screenshot.empty()) ok = Screenshot(platform, options.screenshot) && ok;
    for (const std::string& problem : platform.Problems()) {
        std::fprintf(stderr, "%s:%s\n", options.script.c_str(), problem.c_str());
        ok = false;
    }
    if (options.startupStats) std::printf("%s", startupStats.Report().c_str());
    if (!options.frameStats.empty()) {
        std::printf("%s\n", frameStats.Summary().c_str());
        if (!frameStats.Write(options.frameStats)) {
            std::fprintf(stderr, "orchardia: --frame-stats: cannot write %s\n", options.frameStats.c_str());
            ok = false;
        }
    }

    // Headless frames take no real time, so the mixer has barely started: let what is playing
    // reach the sound device before it closes (a busy machine may take a while to mix it).
    if (headlessAudio && headlessAudio->Available()) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        const uint64_t enough = 44100;  // about half a second of stereo sound
        while (headlessAudio->AudibleSamplesMixed() < enough && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    eng.Store().Save();
    eng.Shutdown();
    return ok ? 0 : 1;
}
