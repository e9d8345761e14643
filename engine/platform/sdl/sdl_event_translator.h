#pragma once
// Turns SDL's events into the engine's PlatformEvents: pointer and touch positions mapped through
// the screen fit to canvas pixels (outside 0..720 x 0..1280 where the screen is wider or taller), key names, and app
// lifecycle changes as Pause/Resume/Quit.
#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/render/screen_fit.h"

namespace engine {

class SdlEventTranslator {
public:
    // How the window's coordinates relate to the drawn output.
    struct View {
        int windowWidth = kCanvasWidth, windowHeight = kCanvasHeight;  // SDL window units (points)
        int outputWidth = kCanvasWidth, outputHeight = kCanvasHeight;  // drawable pixels
    };

    void SetView(const View& view);
    // Appends what one SDL event means to the game (often nothing).
    void Translate(const SDL_Event& event, std::vector<PlatformEvent>& out);

    // The engine's name for a key: SDL's name, with the Android back key arriving as "Escape".
    static std::string KeyName(SDL_Keycode key);
    Vec2 WindowToCanvas(float x, float y) const;

private:
    void SetPaused(bool paused, std::vector<PlatformEvent>& out);
    int FingerSlot(SDL_FingerID finger, bool allocate);

    View view_;
    ScreenFit box_ = ScreenFit::Of(kCanvasWidth, kCanvasHeight);
    bool paused_ = false;
    bool mouseHeld_ = false;
    // Small stable ids per finger (0, 1, ...) for as long as it touches, as touch screens number them.
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine
