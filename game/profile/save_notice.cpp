/*
 * Checks the store each frame and decides whether the save failure is due to be shown.
 */
#include "game/profile/save_notice.h"

#include "engine/core/engine.h"
#include "engine/time/time.h"
#include "game/core/level_manager.h"

namespace game {

void SaveNotice::Update() {
    if (engine::Engine::Get().Store().SaveProblem().empty()) {
        // Lets a new failure show at once.
        shownAt_ = -1;
        return;
    }
    const double now = engine::Time::unscaledTime();
    if (shownAt_ >= 0 && now - shownAt_ < kRepeatSeconds) return;
    // Leaves without recording a time, so the next frame tries again.
    if (LevelManager::THIS == nullptr) return;
    LevelManager::THIS->ShowLevelError(kMessage);
    shownAt_ = now;
}

}  // namespace game
