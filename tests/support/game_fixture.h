#pragma once
// The real game scene on the headless platform, for tests of anything that lives in "game".
//
//   class MyTest : public GameTest {};
//   TEST_F(MyTest, Something) {
//       SetLevelText(1, "MODE 0\nSIZE 3/3\n...");   // or use the shipped assets/levels
//       StartLevel(1);                              // OpenLevel = 1, then PrepareGame
//       ASSERT_TRUE(RunUntilState(game::GameState::Playing, 5));
//   }
//
// Each test gets a fresh engine, the game's class-wide values and services as a fresh process
// has them (ResetGameStatics, again after the test), an empty in-memory store, the shipped assets (levels,
// config) as its resources, and the scene "game" with one frame run, so every component has
// started and the state is Map. Level texts given with SetLevelText or hidden with
// RemoveLevel replace the shipped files for this test only (the map reads them when it is
// next shown, and counts its nodes again when LoadGameScene builds it again).
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/null/headless_platform.h"
#include "game/core/level_manager.h"
#include "game/rules/game_state.h"
#include "game/scenes/start_options.h"

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs after the reset and before the scene is built: where a test puts in its own services.
    virtual void BeforeSceneBuilt() {}

    // Builds the scene again (after changing the window size, for instance).
    void LoadGameScene();
    // Builds the scene again as the executable does with these flags.
    void LoadGameScene(const game::StartOptions& options);

    game::LevelManager& lm() { return *game::LevelManager::THIS; }
    engine::KeyValueStore& store() { return engine::Engine::Get().Store(); }
    // "CanvasGlobal/MenuPlay", "Level/Canvas/PrePlay", ... (active or not); fails the test when absent.
    engine::GameObject& Object(const std::string& path);
    bool IsOpen(const std::string& path) { return Object(path).activeInHierarchy(); }

    void RunSeconds(double seconds);
    // Runs frames until the state is `state`; false after maxSeconds.
    bool RunUntilState(game::GameState state, double maxSeconds);
    // Stores "OpenLevel" = level and writes PrepareGame, as the pre-level menu's play button does.
    void StartLevel(int level);
    // Starts `level` and runs until Playing (fails the test if it does not get there in 10 s).
    void PlayLevel(int level);

    // Level `level` reads `text` instead of the shipped file.
    void SetLevelText(int level, std::string text);
    // Level `level` has no file.
    void RemoveLevel(int level);
    // Level `level` is whatever is at `diskPath` (a folder, a device), read as the game reads files.
    void PointLevelAt(int level, std::string diskPath);

    engine::HeadlessPlatform platform;

private:
    void InstallReader();
    std::map<std::string, std::optional<std::string>> levelOverrides_;
    std::map<std::string, std::string> levelPaths_;
};
