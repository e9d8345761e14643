#pragma once
// Screenshots without a window or display server: the same DrawListRenderer drawing onto a
// software renderer over a plain surface, saved as PNG. The same list always gives the same bytes.
#include <string>

#include "engine/platform/null/headless_platform.h"

namespace engine {

// The image size that shows a window of this shape at one pixel per canvas pixel.
Vec2 ScreenshotSize(Vec2 windowSize);

// A screenshotter for HeadlessPlatform (and SdlPlatform's SaveScreenshot). width x height is the
// output size; the canvas sits in its middle and the rest of the output shows more of the
// screen. With keep, textures and the output surface are kept between calls (a headless run
// taking shot after shot); without, each shot frees them (a window, whose own textures are
// what it is measured by, taking the odd shot).
HeadlessPlatform::Screenshotter MakeOffscreenScreenshotter(std::string assetsRoot, int width = kCanvasWidth,
                                                           int height = kCanvasHeight, bool keep = true);

}  // namespace engine
