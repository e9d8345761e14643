#pragma once
// Gives the players' silent stand-in clips their sounds once the background render (or the
// cache read) is done, so the windowed game draws its first frames without waiting for the
// synthesiser. Then switches itself off for good.
#include "engine/core/component.h"

namespace game {

class RenderedAudioArrival : public engine::Component {
protected:
    void Update() override;
};

// Moves the rendered samples into the live players' clips of the same names (the sound
// device then holds the only copy) and starts again a track that was meant to be playing.
// False, doing nothing, while the render is under way.
bool GiveRenderedSamples();

}  // namespace game
