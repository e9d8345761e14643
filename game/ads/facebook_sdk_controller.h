#pragma once
// Initialises the social SDK and logs an app activation at start and at every resume.
#include "engine/core/component.h"

namespace game {

class FacebookSDKController : public engine::Component {
public:
    // Initialised: activate; otherwise initialise, activating when that completes.
    void InitAndActivate();

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace game
