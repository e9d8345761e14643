/*
 * Reads the store's save problem at each Update and, while there is one, puts it on the level
 * manager's message box at most once every kRepeatSeconds.
 */
#include "game/core/save_notice.h"

#include "engine/core/engine.h"
#include "engine/time/time.h"
#include "game/core/level_manager.h"

namespace game {

std::string SaveNotice::Message(const std::string& reason) {
    return "Progress cannot be saved: " + reason + ". The game keeps it and tries again.";
}

void SaveNotice::Update() {
    if (engine::Engine::Get().Store().SaveProblem().empty()) {
        shownAt_ = -1;
        return;
    }
    const double now = engine::Time::unscaledTime();
    if (shownAt_ >= 0 && now - shownAt_ < kRepeatSeconds) return;
    // shownAt_ stays as it was, so the notice appears as soon as there is a level manager.
    if (LevelManager::THIS == nullptr) return;
    LevelManager::THIS->ShowLevelError(Message(engine::Engine::Get().Store().SaveProblem()));
    shownAt_ = now;
}

}  // namespace game
