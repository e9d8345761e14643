/*
 * Runs the completion callback inside Init, after initialized_ is set, so the callback already
 * finds IsInitialized true.
 */
#include "game/ads/social_sdk.h"

#include "engine/core/log.h"

namespace game {

void LocalSocialSdk::Init(std::function<void()> onInitComplete) {
    ++initCalls;
    initialized_ = true;
    if (onInitComplete) onInitComplete();
}

void LocalSocialSdk::ActivateApp() {
    ++activations;
    engine::Log::Info("App activated");
}

}  // namespace game
