// The reduced-motion switch of the settings menu and what it calms, and the pause that
// leaving the app mid-level gives.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <utility>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "game/board/board_effects.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/map/levels_map.h"
#include "game/map/waypoints_mover.h"
#include "game/profile/init_script.h"
#include "game/profile/motion_settings.h"
#include "game/ui/animation_manager.h"
#include "tests/support/game_fixture.h"

namespace {

using game::GameState;
using Kind = engine::PlatformEvent::Kind;

class MotionTest : public GameTest {
protected:
    // Goes through the button's own click, so the scene's link from the button to its handler is
    // tested as well.
    void ClickMotion() { Object("CanvasGlobal/Settings/Image/Motion/Button").GetComponent<engine::Button>()->Click(); }
    // Objects named `name` in the scene, and how many of them draw.
    std::pair<int, int> Count(const std::string& name) {
        int made = 0, shown = 0;
        engine::Engine::Get().ForEachObject([&](engine::GameObject& o) {
            // Objects already marked for destruction are left out, as they may still be found in
            // the scene for a while.
            if (o.name != name || o.IsPendingDestroy()) return;
            ++made;
            auto* r = o.GetComponent<engine::SpriteRenderer>();
            // A pooled object that is switched off still counts as made but not as shown. The
            // tests tell reuse from new objects by comparing the two numbers.
            shown += r != nullptr && r->enabled() && o.activeInHierarchy();
        });
        return {made, shown};
    }
    // Returns the first piece that is not a special one, so destroying it sets off nothing but its
    // own burst. It throws when there is none, because a reference can't be empty.
    game::Item& SomePiece() {
        for (auto& square : lm().squaresArray) {
            if (square && square->GetItem() && square->GetItem()->currentType == game::ItemsTypes::NONE) {
                return *square->GetItem();
            }
        }
        throw std::runtime_error("no plain piece");
    }
    // Runs a single frame, so checks right after it see only what the event causes at once.
    void Send(Kind kind) {
        engine::PlatformEvent e;
        e.kind = kind;
        platform.Queue(e);
        engine::Engine::Get().RunFrame();
    }
};

TEST_F(MotionTest, TheSettingsSwitchStoresAtOnceAndShowsTheSlash) {
    const std::string path = ::testing::TempDir() + "reduced_motion_switch.db";
    // A file left by an earlier run would bring its setting along and spoil the check for a fresh
    // install.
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
    // A second store on the same file sees only what has really been written, not what the first
    // one holds in memory.
    engine::KeyValueStore reread;
    ASSERT_TRUE(reread.Open(path));
    EXPECT_EQ(reread.GetInt("ReducedMotion", -1), 1) << "saved with the tap, not at exit";
    ClickMotion();
    EXPECT_EQ(store().GetInt("ReducedMotion", -1), 0);
    EXPECT_FALSE(slash.activeSelf());
    // Set elsewhere (a restored save), the menu shows it when it opens.
    Object("CanvasGlobal/Settings").SetActive(false);
    game::SetReducedMotion(true);
    // No frame runs after this, so the slash must already be right when Open returns.
    game::AnimationManager::Open(Object("CanvasGlobal/Settings"));
    EXPECT_TRUE(slash.activeSelf());
}

TEST_F(MotionTest, AnExplosionThrowsAQuarterOfItsParticlesAndNoFlakes) {
    struct Case {
        bool reduced;
        // A quarter of 10 is 2.5, which comes out as 3 particles. Flakes are dropped altogether,
        // from 3 to 0.
        int particles, flakes;
    } cases[] = {{false, 10, 3}, {true, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reduced ? "reduced motion" : "full motion");
        game::SetReducedMotion(c.reduced);
        PlayLevel(1);
        ASSERT_EQ(Count("particle").first, 0) << "no burst yet";
        SomePiece().DestroyItem();
        // Long enough for the burst to be out and short enough that every particle still draws, so
        // made and shown must be equal.
        RunSeconds(0.05);
        EXPECT_EQ(Count("particle"), std::make_pair(c.particles, c.particles));
        auto& layer = engine::GameObject::Create("layer");
        game::SpawnLayerFlakes(layer, {});
        EXPECT_EQ(Count("flake").first, c.flakes);
        RunSeconds(1.5);
        lm().SetGameStatus(GameState::Map);
        // Particles stay in the scene after their burst, so only a fresh scene lets the next case
        // start from a count of zero.
        LoadGameScene();
    }
}

TEST_F(MotionTest, SwitchingItOnMidLevelCalmsTheNextBurstOfAPooledExplosion) {
    PlayLevel(1);
    SomePiece().DestroyItem();
    RunSeconds(1);
    // A second after the explosion its ten particles still exist, so the next burst can reuse
    // them.
    ASSERT_EQ(Count("particle").first, 10);
    game::SetReducedMotion(true);
    SomePiece().DestroyItem();
    RunSeconds(0.05);
    // Only the drawing ones are compared, since the pooled particles of the first burst may still
    // exist beside them.
    EXPECT_EQ(Count("particle").second, 3);
}

TEST_F(MotionTest, ReducedMotionStillsBoardPopupsMapAndWalkButKeepsEveryTimingOfPlay) {
    // The same steps run twice, with full motion in seen[0] and reduced motion in seen[1]. The two
    // records are compared only after the loop.
    struct Seen {
        float popupScale = 0;
        int framesToPlaying = 0;
        float boardTravel = 0;  // how far the board moves after its first frame
        float glide = 0;        // how far the map moves after the finger leaves it
        int walkFrames = 0;
    } seen[2];
    for (int reduced = 0; reduced < 2; ++reduced) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        LoadGameScene();
        game::SetReducedMotion(reduced == 1);
        Seen& s = seen[reduced];

        game::AnimationManager::Open(Object("CanvasGlobal/MenuPlay"));
        // Early enough to catch the popup in the middle of its bounce; with reduced motion it
        // already has its full size.
        RunSeconds(0.05);
        s.popupScale = Object("CanvasGlobal/MenuPlay").transform.localScale.x;
        Object("CanvasGlobal/MenuPlay").SetActive(false);

        StartLevel(1);
        float firstX = 0;
        bool sliding = false;
        // The cap of 600 frames ends the loop if play never begins.
        while (lm().gameStatus() != GameState::Playing && s.framesToPlaying < 600) {
            engine::Engine::Get().RunFrame();
            ++s.framesToPlaying;
            const float x = lm().GameField->transform.localPosition.x;
            // The starting place is taken once, after the first frame in which the board is
            // active. A board that is placed at once therefore shows a travel of 0.
            if (!sliding && lm().GameField->activeInHierarchy()) {
                sliding = true;
                firstX = x;
            }
        }
        s.boardTravel = std::abs(lm().GameField->transform.localPosition.x - firstX);

        store().SetInt(game::InitScript::GetLevelKey(1), 1);
        lm().SetGameStatus(GameState::Map);
        RunSeconds(1);
        engine::Transform& camera = engine::Camera::main()->transform();
        // Each event gets its own frame, so the map sees a finger moving over time: from 500 to
        // 560 to 620, two steps of 60.
        auto pointer = [&](Kind kind, float y) {
            engine::PlatformEvent e;
            e.kind = kind;
            e.position = {360, y};
            platform.Queue(e);
            engine::Engine::Get().RunFrame();
        };
        // Both rounds drag from the same camera height, otherwise their glides could not be
        // compared.
        camera.SetPosition({0, 8, camera.position().z});
        RunSeconds(0.1);
        pointer(Kind::PointerDown, 500);
        pointer(Kind::PointerMove, 560);
        pointer(Kind::PointerMove, 620);
        pointer(Kind::PointerUp, 620);
        // Taken in the frame of the release, so whatever the camera moves from here on is glide
        // and not drag.
        const float released = camera.position().y;
        RunSeconds(1);
        s.glide = std::abs(camera.position().y - released);

        game::LevelsMap* map = game::LevelsMap::Instance();
        ASSERT_NE(map, nullptr);
        map->WalkToLevelInternal(1);
        while (map->WaypointsMover->IsRunning() && s.walkFrames < 6000) {
            engine::Engine::Get().RunFrame();
            ++s.walkFrames;
        }
    }
    EXPECT_LT(seen[0].popupScale, 0.9f) << "a popup bounces in";
    EXPECT_FLOAT_EQ(seen[1].popupScale, 1) << "and stands still with reduced motion";
    // Exact equality is meant: the calmer board may skip its slide but not the time the slide
    // takes.
    EXPECT_EQ(seen[1].framesToPlaying, seen[0].framesToPlaying) << "play begins at the same moment";
    EXPECT_GT(seen[0].boardTravel, 5);
    EXPECT_FLOAT_EQ(seen[1].boardTravel, 0) << "the board is in place from its first frame";
    EXPECT_GT(seen[0].glide, 0.05f);
    EXPECT_FLOAT_EQ(seen[1].glide, 0) << "the map stops where the finger leaves it";
    EXPECT_GT(seen[0].walkFrames, 20);
    // If the full walk takes 100 frames, the reduced one must take 25, give or take 3 for whole
    // frames.
    EXPECT_NEAR(seen[1].walkFrames, seen[0].walkFrames / 4.0, 3) << "the avatar walks in a quarter of the time";
}

TEST_F(MotionTest, LeavingTheAppMidLevelOpensThePauseMenuAndStopsTime) {
    PlayLevel(1);
    const int moves = lm().Limit;
    // Removed first, so that finding the key afterwards proves it was written by this pause.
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
    // Coming back does not resume the level by itself; the menu's Play does, bringing the time
    // scale back to 1 with no move lost.
    Object("CanvasGlobal/MenuPause").GetComponent<game::AnimationManager>()->Play();
    RunSeconds(0.5);
    EXPECT_EQ(lm().gameStatus(), GameState::Playing);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(IsOpen("CanvasGlobal/MenuPause"));
    EXPECT_EQ(lm().Limit, moves);
}

TEST_F(MotionTest, LeavingTheAppOutsideALevelOpensNoPauseMenu) {
    // Leaving and returning on the map must change neither the state nor the menus, as there is no
    // level to pause.
    Send(Kind::Pause);
    Send(Kind::Resume);
    RunSeconds(0.5);
    EXPECT_EQ(lm().gameStatus(), GameState::Map);
    EXPECT_FALSE(IsOpen("CanvasGlobal/MenuPause"));
}

}  // namespace
