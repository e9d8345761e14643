#pragma once
// A "CanvasGlobal" with the shop menus, a file-backed store in a fresh folder, a manual wall
// clock and a profile started on demand with the designer values a test sets.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/store/key_value_store.h"
#include "engine/time/wall_clock.h"
#include "game/profile/init_script.h"
#include "game/profile/profile_hooks.h"
#include "game/profile/purchase_service.h"
#include "game/profile/shop_test_ui.h"
#include "game/scenes/game_statics.h"
#include "tests/support/engine_fixture.h"

class ProfileTest : public EngineTest {
protected:
    // 2026-03-14T09:30:00 local: an ordinary moment away from any month or year edge.
    static inline const double kStart = engine::WallClock::LocalSeconds(2026, 3, 14, 9, 30, 0);

    void SetUp() override {
        EngineTest::SetUp();
        // The process id too: another checkout's tests may run the same test at the same time.
        folder = std::filesystem::temp_directory_path() /
                 ("orchardia-profile-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        eng().Store().Open((folder / "save.db").string());
        game::ResetGameStatics();
        game::Hooks().playSound = [this](const std::string& sound) { sounds.push_back(sound); };
        sandbox = &game::UseSandboxPurchases();
        engine::WallClock::Set(kStart);
        game::InitScript::Lifes = -99;
        game::InitScript::Coins = -99;
        game::InitScript::RestLifeTimer = -99;
        game::InitScript::DateOfExit = "stale";
        game::InitScript::waitedPurchaseGems = 0;
        BuildCanvas();
    }
    void TearDown() override {
        EngineTest::TearDown();
        eng().Store().OpenInMemory();
        engine::WallClock::UseSystemClock();
        game::ResetGameStatics();
        std::filesystem::remove_all(folder);
    }

    void BuildCanvas() {
        canvas = &engine::GameObject::Create("CanvasGlobal");
        menus = game::BuildShopMenus(*canvas);
        for (const char* name : {"MenuPlay", "Reward", "PreFailed"}) engine::GameObject::Create(name, canvas);
    }

    // Starts the profile; configure sets designer values before it wakes.
    game::InitScript& StartProfile(const std::function<void(game::InitScript&)>& configure = nullptr) {
        eng().BeginBatch();
        auto& profile = engine::GameObject::Create("Profile").AddComponent<game::InitScript>();
        if (configure) configure(profile);
        eng().EndBatch();
        return profile;
    }

    // The game closed and started again on the same save folder.
    void Restart() {
        eng().Shutdown();
        eng().Store().Open((folder / "save.db").string());
        eng().Init(platform, 1);
        eng().RegisterScene("test", [] {});
        eng().LoadScene("test");
        BuildCanvas();
    }

    // What a fresh process would read from the save file: only saved values count.
    int SavedInt(const std::string& key, int fallback = -1) {
        engine::KeyValueStore other;
        other.Open((folder / "save.db").string());
        return other.GetInt(key, fallback);
    }
    float SavedFloat(const std::string& key, float fallback = -1) {
        engine::KeyValueStore other;
        other.Open((folder / "save.db").string());
        return other.GetFloat(key, fallback);
    }
    std::string SavedString(const std::string& key) {
        engine::KeyValueStore other;
        other.Open((folder / "save.db").string());
        return other.GetString(key, "<missing>");
    }
    bool Saved(const std::string& key) {
        engine::KeyValueStore other;
        other.Open((folder / "save.db").string());
        return other.HasKey(key);
    }

    // A store as a returning player left it, and nothing else.
    void SeedReturningPlayer(int lifes, int coins) {
        eng().Store().DeleteAll();
        eng().Store().SetInt("Lauched", 1);
        eng().Store().SetInt("Lifes", lifes);
        eng().Store().SetInt("Coins", coins);
        eng().Store().Save();
    }

    std::filesystem::path folder;
    engine::GameObject* canvas = nullptr;
    game::ShopMenus menus;
    game::SandboxPurchaseService* sandbox = nullptr;
    std::vector<std::string> sounds;
};
