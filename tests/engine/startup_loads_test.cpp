// Start-up loads every asset once: the start screen and then the map on the SDL platform (dummy
// drivers) read no file twice and rasterise no sprite twice at one size, and an SVG's
// proportions come from its root element, not from a rasterisation at its natural size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/sdl/resource_load_log.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/sdl/sdl_resource_reader.h"
#include "engine/platform/sdl/sprite_textures.h"
#include "game/scenes/scene_parts.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(StartupLoads, StartScreenThenMapLoadEachFileOnceAndEachSpriteSizeOnce) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log::SetEcho(false);
    const fs::path save = fs::temp_directory_path() / ("orchardia_loads_" + std::to_string(::getpid()));
    SdlPlatform::Options options;
    options.assetsRoot = ORCHARDIA_ASSETS_DIR;
    options.prefPath = save.string();
    options.vsync = false;
    auto platform = SdlPlatform::Create(options);
    ASSERT_NE(platform, nullptr);
    Resources::SetRoot(ORCHARDIA_ASSETS_DIR);
    Resources::SetReader(ReadFileWithRWops);
    ClearResourceLoads();

    Engine& eng = Engine::Get();
    eng.Init(*platform, 1);
    eng.Store().OpenInMemory();
    game::RegisterGameScenes();
    eng.LoadScene("main");
    eng.RunFrames(30);
    eng.LoadScene("game");
    eng.RunFrames(30);
    ASSERT_EQ(eng.ActiveSceneName(), "game");

    const ResourceLoads loads = ResourceLoadsSoFar();
    EXPECT_EQ(loads.Repeats(), "");
    // Not vacuous: the start screen and the map draw sprites and read the levels.
    EXPECT_GT(loads.TotalRasterisations(), 10);
    EXPECT_TRUE(loads.fileReads.count(std::string(ORCHARDIA_ASSETS_DIR) + "/levels/1"));
    for (const auto& [key, count] : loads.rasterisations) {
        EXPECT_NE(key.second, 0) << key.first << " was rasterised at its natural size";
    }

    eng.Shutdown();
    platform.reset();
    Resources::SetReader(nullptr);
    fs::remove_all(save);
    Log::SetEcho(true);
}

TEST(StartupLoads, SvgProportionsComeFromTheRootElement) {
    struct Case {
        const char* svg;
        float aspect;
    };
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="720" height="1280" viewBox="0 0 720 1280">)", 1280.0f / 720},
        {R"(<?xml version="1.0"?><svg width="128px" height="64px">)", 0.5f},
        {R"(<svg height="40" width="600">)", 40.0f / 600},
        // Sizes the rasteriser would read in other units, or none: rasterise to find out.
        {R"(<svg width="10cm" height="5cm">)", 0},
        {R"(<svg viewBox="0 0 10 20">)", 0},
        {R"(<svg width="100%" height="100%">)", 0},
        {R"(<svg width="0" height="10">)", 0},
        {R"(<svg width="10" height="20")", 0},
        {"no drawing at all", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        EXPECT_FLOAT_EQ(SpriteTextures::SvgAspect(c.svg), c.aspect);
    }
}

}  // namespace
}  // namespace engine
