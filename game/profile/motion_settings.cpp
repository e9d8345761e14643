/*
 * Reads and writes the switch straight through the engine's key-value store and keeps no copy, so
 * a change shows at the very next call.
 */
#include "game/profile/motion_settings.h"

#include "engine/core/engine.h"
#include "game/profile/profile_keys.h"

namespace game {

bool ReducedMotion() { return engine::Engine::Get().Store().GetInt(keys::ReducedMotion, 0) != 0; }

void SetReducedMotion(bool on) {
    auto& store = engine::Engine::Get().Store();
    store.SetInt(keys::ReducedMotion, on ? 1 : 0);
    store.Save();
}

bool ShowsParticle(int index) { return index % 4 == 0 || !ReducedMotion(); }

}  // namespace game
