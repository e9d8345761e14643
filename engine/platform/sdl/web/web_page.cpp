#include "engine/platform/sdl/web/web_page.h"

#include <SDL.h>
#include <emscripten.h>

#include <utility>

#include "engine/core/log.h"

namespace engine::web {
namespace {

std::function<void(const std::string&)>& KeptCallback() {
    static std::function<void(const std::string&)> kept;
    return kept;
}

std::function<void(bool)>& HiddenCallback() {
    static std::function<void(bool)> hidden;
    return hidden;
}

int gReadState = 0;  // 0 reading, 1 read, 2 failed

// The back key as the phone sends it (the game reads it as Escape): pressed now, released a
// few frames later, as a press and release in one frame would never be seen held.
void PushBackKey(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SDLK_AC_BACK;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&event);
}

void ReleaseBackKey(void*) { PushBackKey(SDL_KEYUP); }

}  // namespace

extern "C" {
// Brings in the helpers SDL's page code needs (sdl_page_glue.js).
void orchardia_sdl_page_glue();

// Called from the page's script.
EMSCRIPTEN_KEEPALIVE void orchardia_storage_read(int ok) { gReadState = ok ? 1 : 2; }
EMSCRIPTEN_KEEPALIVE void orchardia_storage_kept(int ok) {
    if (KeptCallback()) KeptCallback()(ok ? "" : "the browser would not keep it (storage full or private browsing)");
}
EMSCRIPTEN_KEEPALIVE void orchardia_page_hidden(int hidden) {
    if (HiddenCallback()) HiddenCallback()(hidden != 0);
}
EMSCRIPTEN_KEEPALIVE void orchardia_page_back() {
    PushBackKey(SDL_KEYDOWN);
    emscripten_async_call(ReleaseBackKey, nullptr, 100);
}
}

// The JavaScript inside EM_JS is not C++: the formatter would break its operators (`!==`).
// clang-format off
EM_JS(void, web_mount, (const char* folder), {
    var path = UTF8ToString(folder);
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function(error) {
        if (error) console.warn("Orchardia: saved data could not be read", error);
        _orchardia_storage_read(error ? 0 : 1);
    });
    // Without this the browser may clear the storage when the device runs short of space.
    if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().catch(function() {});
    }
});

EM_JS(void, web_keep, (), {
    var sync = Module.orchardiaSync || (Module.orchardiaSync = {running: false, again: false});
    if (sync.running) {
        sync.again = true;
        return;
    }
    var run = function() {
        sync.running = true;
        sync.again = false;
        FS.syncfs(false, function(error) {
            sync.running = false;
            if (error) console.warn("Orchardia: progress could not be kept", error);
            _orchardia_storage_kept(error ? 0 : 1);
            if (sync.again) run();
        });
    };
    run();
});

EM_JS(void, web_listen, (), {
    var canvas = Module.canvas;
    // Touch belongs to the game: no scrolling, zooming, text selection or long-press menu.
    canvas.addEventListener("contextmenu", function(e) { e.preventDefault(); });
    document.addEventListener("gesturestart", function(e) { e.preventDefault(); });
    document.addEventListener("visibilitychange", function() { _orchardia_page_hidden(document.hidden ? 1 : 0); });
    // A page closed or sent away may never see visibilitychange.
    window.addEventListener("pagehide", function() { _orchardia_page_hidden(1); });
    // The back gesture takes a history entry of ours and becomes the game's back key.
    history.pushState({orchardia: true}, "");
    window.addEventListener("popstate", function() {
        history.pushState({orchardia: true}, "");
        _orchardia_page_back();
    });
    // Browsers keep sound locked until the player touches the page; full screen needs a touch
    // too, and an installed app is full screen already.
    var askedFullscreen = false;
    var unlock = function() {
        var sdl = Module["SDL2"];
        if (sdl && sdl.audioContext && sdl.audioContext.state !== "running") sdl.audioContext.resume();
        if (!askedFullscreen) {
            askedFullscreen = true;
            var installed = window.matchMedia && window.matchMedia("(display-mode: standalone), (display-mode: fullscreen)").matches;
            var root = document.documentElement;
            if (!installed && document.fullscreenEnabled && !document.fullscreenElement && root.requestFullscreen) {
                root.requestFullscreen({navigationUI: "hide"}).catch(function() {});
            }
        }
    };
    ["touchend", "mouseup", "keydown"].forEach(function(type) { document.addEventListener(type, unlock, true); });
});

void MountPersistentFolder(const std::string& folder) {
    gReadState = 0;
    web_mount(folder.c_str());
}

bool PersistentFolderReady() { return gReadState != 0; }

std::string PersistentFolderProblem() {
    return gReadState == 2 ? "the browser's storage could not be read: progress lasts until the page closes" : "";
}

void KeepPersistentFolder() { web_keep(); }

void OnKept(std::function<void(const std::string& problem)> kept) { KeptCallback() = std::move(kept); }

void OnHidden(std::function<void(bool hidden)> hidden) { HiddenCallback() = std::move(hidden); }

void ListenToPage() {
    orchardia_sdl_page_glue();
    web_listen();
}

}  // namespace engine::web
// clang-format on
