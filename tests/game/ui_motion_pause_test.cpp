// The reduced-motion switch of the settings menu and what it calms, and the pause that
// leaving the app mid-level gives.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <utility>

#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "game/board/board_effects.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/core/motion_settings.h"
#include "game/ui/animation_manager.h"
#include "tests/support/game_fixture.h"

namespace {

using game::GameState;
using Kind = engine::PlatformEvent::Kind;

class MotionTest : public GameTest {
protected:
    void ClickMotion() {
        Object("CanvasGlobal/Settings/Image/Motion/Button").GetComponent<engine::Button>()->Click();
    }
    // Objects named `name` in the scene, and how many of them draw.
    std::pair<int, int> Count(const std::string& name) {
        int made = 0, shown = 0;
        engine::Engine::Get().ForEachObject([&](engine::GameObject& o) {
            if (o.name != name || o.IsPendingDestroy()) return;
            ++made;
            auto* r = o.GetComponent<engine::SpriteRenderer>();
            shown += r != nullptr && r->enabled() && o.activeInHierarchy();
        });
        return {made, shown};
    }
    game::Item& SomePiece() {
        for (auto& square : lm().squaresArray) {
            if (square && square->GetItem() && square->GetItem()->currentType == game::ItemsTypes::NONE) {
                return *square->GetItem();
            }
        }
        throw std::runtime_error("no plain piece");
    }
    void Send(Kind kind) {
        engine::PlatformEvent e;
        e.kind = kind;
        platform.Queue(e);
        engine::Engine::Get().RunFrame();
    }
};

TEST_F(MotionTest, TheSettingsSwitchStoresAtOnceAndShowsTheSlash) {
    const std::string path = ::testing::TempDir() + "reduced_motion_switch.db";
    std::remove(path.c_str());
    ASSERT_TRUE(store().Open(path));
    EXPECT_FALSE(game::ReducedMotion()) << "off on a fresh install";
    game::AnimationManager::Open(Object("CanvasGlobal/Settings"));
    RunSeconds(0.5);
    auto& slash = Object("CanvasGlobal/Settings/Image/Motion/MotionOff");
    EXPECT_FALSE(slash.activeSelf());
    ClickMotion();
    EXPECT_EQ(store().GetInt("ReducedMotion", -1), 1);
    EXPECT_TRUE(slash.activeSelf());
    engine::KeyValueStore reread;
    ASSERT_TRUE(reread.Open(path));
    EXPECT_EQ(reread.GetInt("ReducedMotion", -1), 1) << "saved with the tap, not at exit";
    ClickMotion();
    EXPECT_EQ(store().GetInt("ReducedMotion", -1), 0);
    EXPECT_FALSE(slash.activeSelf());
    // Set elsewhere (a restored save), the menu shows it when it opens.
    Object("CanvasGlobal/Settings").SetActive(false);
    game::SetReducedMotion(true);
    game::AnimationManager::Open(Object("CanvasGlobal/Settings"));
    EXPECT_TRUE(slash.activeSelf());
}

TEST_F(MotionTest, AnExplosionThrowsAQuarterOfItsParticlesAndNoFlakes) {
    struct Case {
        bool reduced;
        int particles, flakes;
    } cases[] = {{false, 10, 3}, {true, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reduced ? "reduced motion" : "full motion");
        game::SetReducedMotion(c.reduced);
        PlayLevel(1);
        ASSERT_EQ(Count("particle").first, 0) << "no burst yet";
        SomePiece().DestroyItem();
        RunSeconds(0.05);
        EXPECT_EQ(Count("particle"), std::make_pair(c.particles, c.particles));
        auto& layer = engine::GameObject::Create("layer");
        game::SpawnLayerFlakes(layer, {});
        EXPECT_EQ(Count("flake").first, c.flakes);
        RunSeconds(1.5);
        lm().SetGameStatus(GameState::Map);
        LoadGameScene();
    }
}

TEST_F(MotionTest, SwitchingItOnMidLevelCalmsTheNextBurstOfAPooledExplosion) {
    PlayLevel(1);
    SomePiece().DestroyItem();
    RunSeconds(1);
    ASSERT_EQ(Count("particle").first, 10);
    game::SetReducedMotion(true);
    SomePiece().DestroyItem();
    RunSeconds(0.05);
    EXPECT_EQ(Count("particle").second, 3);
}

TEST_F(MotionTest, LeavingTheAppMidLevelOpensThePauseMenuAndStopsTime) {
    PlayLevel(1);
    const int moves = lm().Limit;
    store().DeleteKey("DateOfExit");
    Send(Kind::Pause);
    EXPECT_EQ(lm().gameStatus(), GameState::Pause);
    EXPECT_EQ(engine::Time::timeScale(), 0) << "stopped at once, not when the menu has shown";
    EXPECT_TRUE(IsOpen("CanvasGlobal/MenuPause"));
    EXPECT_TRUE(store().HasKey("DateOfExit")) << "the profile was saved on the way out";
    RunSeconds(3);
    Send(Kind::Resume);
    RunSeconds(1);
    EXPECT_TRUE(IsOpen("CanvasGlobal/MenuPause")) << "the player comes back to the pause menu";
    EXPECT_EQ(lm().gameStatus(), GameState::Pause);
    Object("CanvasGlobal/MenuPause").GetComponent<game::AnimationManager>()->Play();
    RunSeconds(0.5);
    EXPECT_EQ(lm().gameStatus(), GameState::Playing);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(IsOpen("CanvasGlobal/MenuPause"));
    EXPECT_EQ(lm().Limit, moves);
}

TEST_F(MotionTest, LeavingTheAppOutsideALevelOpensNoPauseMenu) {
    Send(Kind::Pause);
    Send(Kind::Resume);
    RunSeconds(0.5);
    EXPECT_EQ(lm().gameStatus(), GameState::Map);
    EXPECT_FALSE(IsOpen("CanvasGlobal/MenuPause"));
}

}  // namespace
