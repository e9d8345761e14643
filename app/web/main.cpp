// orchardia in the browser: the game's start-up as on desktop, then one engine frame per
// animation frame of the page. Saves live in the browser's persistent storage.
#include <emscripten.h>

#include <memory>
#include <string>

#include "app/web/page_probe.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/sdl/sdl_resource_reader.h"
#include "engine/platform/sdl/web/web_page.h"
#include "game/audio/audio_clips.h"
#include "game/scenes/scene_parts.h"

namespace {

constexpr const char* kAssets = "/assets";    // preloaded with the page
constexpr const char* kSaves = "/saves";      // the browser's persistent storage
constexpr double kAudioSliceSeconds = 0.006;  // of a 16.7 ms frame, while the sounds are made

struct WebGame {
    std::unique_ptr<engine::SdlPlatform> platform;
    bool started = false;
};

WebGame& Game() {
    static WebGame game;
    return game;
}

// The seed as on desktop (1), or ?seed=N in the page's address, for replays and tests.
// The JavaScript inside EM_JS is not C++: the formatter would break its operators (`!==`).
// clang-format off
EM_JS(double, page_seed, (), {
    var seed = new URLSearchParams(location.search).get("seed");
    var value = Number(seed);
    return seed && Number.isSafeInteger(value) && value >= 0 ? value : 1;
});

// The game's exit: a page cannot close itself, so it stops and says how to play again.
EM_JS(void, page_closed, (), { document.body.classList.add('closed'); });

void OpenStore(const std::string& folder) {
    engine::KeyValueStore& store = engine::Engine::Get().Store();
    store.Open(folder + "/orchardia.db");
    if (!store.LastProblem().empty()) engine::Log::Warning("{}", store.LastProblem());
    const std::string unread = engine::web::PersistentFolderProblem();
    if (!unread.empty()) {
        engine::Log::Warning("Progress: {}", unread);
        store.SetKeepProblem(unread);
    }
    // Every commit goes on to the browser's storage at once, so a tab closed straight after a
    // win keeps the win.
    store.SetAfterCommit([] { engine::web::KeepPersistentFolder(); });
    engine::web::OnKept([](const std::string& problem) {
        if (!problem.empty()) engine::Log::Warning("Progress could not be kept: {}", problem);
        engine::Engine::Get().Store().SetKeepProblem(problem);
    });
}

bool Start() {
    WebGame& game = Game();
    engine::SdlPlatform::Options sdl;
    sdl.assetsRoot = kAssets;
    sdl.prefPath = kSaves;
    game.platform = engine::SdlPlatform::Create(sdl);
    if (!game.platform) {
        engine::Log::Error("The game could not open its canvas");
        return false;
    }
    const std::string saves = game.platform->PrefPath();
    game::SetAudioRendering(true);
    // No threads here: the sounds are made between frames, and kept for the next visit.
    game::SetAudioRenderingInSlices(kAudioSliceSeconds);
    game::SetAudioCacheFolder(saves + "cache");
    game::StartRenderingAudio();

    engine::Engine& eng = engine::Engine::Get();
    eng.Init(*game.platform, static_cast<uint64_t>(page_seed()));
    OpenStore(kSaves);
    game::RegisterGameScenes();
    eng.LoadScene("main");

    // Hidden is the app sent to the background: pause and save now, while the page still runs
    // (its animation frames stop until it is shown again).
    engine::web::OnHidden([](bool hidden) {
        engine::Engine& e = engine::Engine::Get();
        e.SetApplicationPaused(hidden);
        if (hidden) e.Store().Save();
    });
    engine::web::ListenToPage();
    return true;
}

void Frame() {
    WebGame& game = Game();
    if (!game.started) {
        if (!engine::web::PersistentFolderReady()) return;
        game.started = true;
        if (!Start()) {
            emscripten_cancel_main_loop();
            return;
        }
    }
    engine::Engine& eng = engine::Engine::Get();
    const double begin = emscripten_get_now();
    eng.RunFrame();
    PublishProbe(*game.platform, emscripten_get_now() - begin);
    if (eng.QuitRequested()) {
        eng.Store().Save();
        emscripten_cancel_main_loop();
        page_closed();
    }
}

}  // namespace

int main() {
    engine::Resources::SetRoot(kAssets);
    engine::Resources::SetReader(engine::ReadFileWithRWops);
    engine::web::MountPersistentFolder(kSaves);
    // 0: at the page's animation frames; the runtime stays alive when main returns.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
// clang-format on
