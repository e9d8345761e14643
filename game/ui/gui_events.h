#pragma once
// GUIEvents: small button handlers shared by the start screen and the game: settings, play,
// pause and the social buttons (which hide themselves while social features are off).
#include "engine/core/component.h"

namespace game {

class GUIEvents : public engine::Component {
public:
    void Settings();
    // Hides "Canvas/BottomButtons", shows this object's "Loading" child and loads "game".
    void Play();
    void Pause();
    void FaceBookLogin();
    void Share();

protected:
    void Update() override;
};

}  // namespace game
