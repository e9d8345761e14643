/*
 * Fills hooks in both directions: the flow's reach InitScript's statics or its live instance, and
 * the profile's loadLevel calls back into the flow.
 */
#include "game/scenes/profile_wiring.h"

#include "engine/time/wall_clock.h"
#include "game/core/level_manager.h"
#include "game/profile/init_script.h"
#include "game/profile/lifes_add_counter.h"
#include "game/profile/profile_hooks.h"

namespace game {

void ConnectProfileAndFlow(LevelManager& flow) {
    flow.hooks.setProfileOpenLevel = [](int level) { InitScript::openLevel = level; };
    // With no live InitScript the answer is 0.
    flow.hooks.showRateEvery = [] { return InitScript::Instance != nullptr ? InitScript::Instance->ShowRateEvery : 0; };
    flow.hooks.showRate = [] {
        if (InitScript::Instance != nullptr) InitScript::Instance->ShowRate();
    };
    // Time inside a level is credited by the life countdown when the map comes back.
    flow.hooks.storeDateOfExit = [] {
        // Must come before the next line, which overwrites the stored exit date with the present
        // time.
        LIFESAddCounter::CreditTimeAway();
        InitScript::DateOfExit = engine::WallClock::NowText();
    };
    // A Ref tests false once the flow is destroyed, so loadLevel then returns false instead of
    // using a dead pointer.
    engine::Ref<LevelManager> handle = flow.Self<LevelManager>();
    Hooks().loadLevel = [handle](int /*level*/) { return handle && handle->LoadLevel(); };
}

}  // namespace game
