#include "app/web/page_probe.h"

#include <emscripten.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "game/core/level_manager.h"

namespace {

// The JavaScript inside EM_JS is not C++: the formatter would break its operators (`!==`).
// clang-format off
EM_JS(void, page_publish, (const char* scene, int state, int score, int lives, double frame, double workMs, double x0,
                           double y0, double sx, double sy),
      {
          var probe = Module.orchardia || (Module.orchardia = {});
          probe.scene = UTF8ToString(scene);
          probe.state = state;
          probe.score = score;
          probe.lives = lives;
          probe.frames = frame;
          // The last minute of frames' work in milliseconds, for frame-time figures.
          var work = probe.workMs || (probe.workMs = []);
          work.push(workMs);
          if (work.length > 3600) work.shift();
          probe.view = {x0: x0, y0: y0, sx: sx, sy: sy};
          if (!probe.firstFrameMs) probe.firstFrameMs = performance.now();
      });

EM_JS(void, page_point, (int found, double x, double y), {
    Module.orchardia.point = found ? {x: x, y: y} : null;
});

}  // namespace

// Where an active object (a name or a path, "MenuPlay/Image/Play") is on the canvas, on
// Module.orchardia.point (null when there is none): the page calls it through ccall.
extern "C" EMSCRIPTEN_KEEPALIVE void orchardia_point_of(const char* path) {
    const engine::GameObject* object = engine::GameObject::Find(path);
    if (object == nullptr || !object->activeInHierarchy()) {
        page_point(0, 0, 0);
        return;
    }
    const engine::Vec2 point = engine::EventSystem::ScreenPointOf(*object);
    page_point(1, point.x, point.y);
}

void PublishProbe(const engine::SdlPlatform& platform, double workMs) {
    engine::Engine& eng = engine::Engine::Get();
    const engine::Vec2 origin = platform.WindowToCanvas({0, 0});
    const engine::Vec2 unit = platform.WindowToCanvas({1, 1});
    game::LevelManager* level = game::LevelManager::THIS;
    const int state = level != nullptr ? static_cast<int>(level->gameStatus()) : -1;
    static double frames = 0;
    frames += 1;
    page_publish(eng.ActiveSceneName().c_str(), state, game::LevelManager::Score, eng.Store().GetInt("Lifes", -1), frames,
                 workMs, origin.x, origin.y, unit.x - origin.x, unit.y - origin.y);
}
// clang-format on
