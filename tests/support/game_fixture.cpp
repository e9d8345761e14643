/*
 * Builds the game scene around each test and decides what its file reads return. SetUp puts the
 * reader in place before the engine and the scene; TearDown shuts the engine down before taking
 * the reader away. The reader looks in two tables keyed by resource path, texts first, then disk
 * paths, and otherwise reads the path it was given. The level setters change a table and install
 * the reader again.
 */
#include "tests/support/game_fixture.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/core/level_reader.h"
#include "game/scenes/game_statics.h"
#include "game/scenes/scene_parts.h"

void GameTest::SetUp() {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Resources::SetRoot(ORCHARDIA_ASSETS_DIR);
    InstallReader();
    engine::Engine::Get().Init(platform, 1);
    engine::Engine::Get().Store().OpenInMemory();
    game::ResetGameStatics();
    game::ApplyStartOptions({});
    BeforeSceneBuilt();
    game::RegisterGameScenes();
    LoadGameScene();
}

void GameTest::TearDown() {
    engine::Engine::Get().Shutdown();
    game::ResetGameStatics();
    // The reader's lambda holds this fixture's address, so it must not outlast the test.
    engine::Resources::SetReader(nullptr);
    engine::Log::SetEcho(true);
}

void GameTest::LoadGameScene() {
    engine::Engine::Get().LoadScene("game");
    engine::Engine::Get().RunFrame();
    ASSERT_NE(game::LevelManager::THIS, nullptr);
}

void GameTest::LoadGameScene(const game::StartOptions& options) {
    game::ApplyStartOptions(options);
    LoadGameScene();
}

engine::GameObject& GameTest::Object(const std::string& path) {
    engine::GameObject* object = engine::GameObject::FindIncludingInactive(path);
    EXPECT_NE(object, nullptr) << "no object " << path;
    // The result is a reference, so with no object there is nothing to return; EXPECT_NE alone
    // would let the code run on.
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
}

void GameTest::RunSeconds(double seconds) {
    // Rounds to the nearest frame at 60 a second: 0.02 s gives 1.2 + 0.5 = 1.7, cut to 1.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    engine::Engine::Get().RunFrames(frames);
}

bool GameTest::RunUntilState(game::GameState state, double maxSeconds) {
    return engine::Engine::Get().RunUntil([&] { return lm().gameStatus() == state; }, maxSeconds);
}

void GameTest::StartLevel(int level) {
    store().SetInt("OpenLevel", level);
    lm().SetGameStatus(game::GameState::PrepareGame);
}

void GameTest::PlayLevel(int level) {
    StartLevel(level);
    ASSERT_TRUE(RunUntilState(game::GameState::Playing, 10)) << "level " << level << " never reached Playing";
}

void GameTest::InstallReader() {
    // A new reader tells whoever keeps what it read from the files (the shipped levels) to read again.
    engine::Resources::SetReader([this](const std::string& path, size_t cap) {
        // An entry holding nullopt means a missing file, unlike no entry at all. A text wins over
        // a path from PointLevelAt for the same level.
        if (auto it = levelOverrides_.find(path); it != levelOverrides_.end()) {
            return it->second ? engine::LoadedFile::Of(*it->second) : engine::LoadedFile::Missing();
        }
        if (auto it = levelPaths_.find(path); it != levelPaths_.end()) return engine::ReadFileFromDisk(it->second, cap);
        return engine::ReadFileFromDisk(path, cap);
    });
}

void GameTest::SetLevelText(int level, std::string text) {
    levelOverrides_[engine::Resources::PathOf(game::LevelResourcePath(level))] = std::move(text);
    InstallReader();
}

void GameTest::PointLevelAt(int level, std::string diskPath) {
    levelPaths_[engine::Resources::PathOf(game::LevelResourcePath(level))] = std::move(diskPath);
    InstallReader();
}

void GameTest::RemoveLevel(int level) {
    const std::string path = engine::Resources::PathOf(game::LevelResourcePath(level));
    levelOverrides_[path] = std::nullopt;
    // Both names are hidden, so a lookup that tries the .txt one as well finds nothing there
    // either.
    levelOverrides_[path + ".txt"] = std::nullopt;
    InstallReader();
}
