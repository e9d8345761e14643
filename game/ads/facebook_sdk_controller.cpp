/*
 * Runs one initialise-or-activate step at start and on each resume, doing nothing when no social
 * SDK is set.
 */
#include "game/ads/facebook_sdk_controller.h"

#include "engine/core/game_object.h"
#include "game/ads/ad_services.h"

namespace game {

void FacebookSDKController::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    InitAndActivate();
}

void FacebookSDKController::OnApplicationPause(bool paused) {
    if (!paused) InitAndActivate();
}

void FacebookSDKController::InitAndActivate() {
    std::shared_ptr<SocialSdk> sdk = AdServices::Get().socialSdk;
    if (!sdk) return;
    if (sdk->IsInitialized()) {
        sdk->ActivateApp();
    } else {
        // A weak pointer keeps a pending callback from prolonging the SDK's life, or from forming
        // a cycle if the SDK stores it.
        std::weak_ptr<SocialSdk> weak = sdk;
        sdk->Init([weak] {
            if (auto s = weak.lock()) s->ActivateApp();
        });
    }
}

}  // namespace game
