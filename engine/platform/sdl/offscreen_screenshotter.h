#pragma once
// Screenshots without a window or display server: the same DrawListRenderer drawing onto a
// software renderer over a plain surface, saved as PNG. The same list always gives the same bytes.
#include <string>

#include "engine/platform/null/headless_platform.h"

namespace engine {

// A screenshotter for HeadlessPlatform (and SdlPlatform's SaveScreenshot). width x height is the
// output size; the canvas is letterboxed into it. Textures are kept between calls.
HeadlessPlatform::Screenshotter MakeOffscreenScreenshotter(std::string assetsRoot, int width = kCanvasWidth,
                                                           int height = kCanvasHeight);

}  // namespace engine
