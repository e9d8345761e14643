#pragma once
// The game scene with its ads on two scripted networks: `audience` (tried first) and `admob`.
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "game/ads/ad_services.h"
#include "game/ads/ads_controller.h"
#include "game/ads/profile_ads.h"
#include "game/ads/scripted_ad_network.h"
#include "game/ads/showing_ads.h"
#include "game/scenes/ad_objects.h"
#include "game/scenes/scene_parts.h"
#include "tests/support/game_fixture.h"

class AdsTest : public GameTest {
protected:
    void BeforeSceneBuilt() override {
        auto& services = game::AdServices::Get();
        services.configured = true;  // the built-in settings, not the shipped file
        services.audienceNetwork = audience;
        services.admob = admob;
    }
    void SetUp() override {
        GameTest::SetUp();
        // Until the scene builds the ads itself.
        if (!game::ProfileAds::instance) {
            game::GameSceneObjects objects;
            objects.levelManager = game::LevelManager::THIS;
            game::BuildGameSceneAds(objects);
            engine::Engine::Get().RunFrame();
        }
        engine::Engine::Get().RunFrame();  // the first requests have answered
    }

    game::AdsController& controller() { return *game::AdsController::instance; }
    bool PanelShown() const { return game::ShowingAds::instance->PanelShown(); }

    // Index of the first log line from `from` on that is exactly `text`; -1 when absent.
    static int LineIndex(const std::string& text, size_t from = 0) {
        const auto& lines = engine::Log::Lines();
        for (size_t i = from; i < lines.size(); ++i) {
            if (lines[i] == text) return static_cast<int>(i);
        }
        return -1;
    }
    // Every text appears from `from` on, each after the one before it (other lines may fall between).
    static ::testing::AssertionResult InOrder(std::initializer_list<std::string> texts, size_t from) {
        size_t at = from;
        for (const std::string& text : texts) {
            const int i = LineIndex(text, at);
            if (i < 0) return ::testing::AssertionFailure() << "no \"" << text << "\" in order";
            at = static_cast<size_t>(i) + 1;
        }
        return ::testing::AssertionSuccess();
    }
    static int Count(const std::vector<std::string>& ids, const std::string& id) {
        int n = 0;
        for (const auto& s : ids) n += s == id ? 1 : 0;
        return n;
    }
    void Win(int level) {
        lm().currentLevel = level;
        lm().SetGameStatus(game::GameState::Win);
    }

    std::shared_ptr<game::ScriptedAdNetwork> audience = std::make_shared<game::ScriptedAdNetwork>();
    std::shared_ptr<game::ScriptedAdNetwork> admob = std::make_shared<game::ScriptedAdNetwork>();
};
