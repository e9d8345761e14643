#pragma once
// What the page can read of the game after each frame, on Module.orchardia: the scene, the
// game flow's state, the score, the stored lives, the frame count and each frame's work, and where the canvas sits on
// the page (page pixel = (canvas pixel - origin) / scale), and the canvas point of an object by name. The browser test
// drives the game by touch with it, as a player who sees the screen.
#include "engine/platform/sdl/sdl_platform.h"

void PublishProbe(const engine::SdlPlatform& platform, double workMs);
