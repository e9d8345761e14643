// The real scenes on screens of every shape, notched or not: the backdrop reaches every edge,
// the HUD keeps to the safe edges, and a tap beside the canvas lands on what is drawn there.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/screen_fit.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widgets.h"
#include "game/ui/animation_manager.h"
#include "tests/support/game_fixture.h"

namespace {

struct Shape {
    const char* name;
    engine::Vec2 window;
    engine::SafeInsets safe;  // window pixels
};

const Shape kShapes[] = {
    {"9:16", {1080, 1920}, {}},
    {"20:9 with a notch and a gesture bar", {1080, 2400}, {0, 120, 0, 72}},
    {"3:4 tablet", {1536, 2048}, {}},
    {"landscape window", {1280, 720}, {}},
    {"landscape phone, notch at the side", {2400, 1080}, {120, 0, 0, 60}},
};

class ScreenShapesTest : public GameTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        platform.SetWindowSize(GetParam().window);
        platform.SetSafeArea(GetParam().safe);
        GameTest::SetUp();
    }
    // Every point of a grid over the real screen lies on a drawn sprite whose name starts with one of `prefixes`.
    void ExpectBackdropEverywhere(std::initializer_list<const char*> prefixes) {
        const engine::DrawList& list = engine::Engine::Get().CollectDrawList();
        const engine::CanvasRect screen = engine::Screen::Visible();
        int missed = 0;
        for (int i = 0; i <= 20; ++i) {
            for (int j = 0; j <= 20; ++j) {
                // Half a pixel in from the edges, where the last screen pixels are.
                const engine::Vec2 p{screen.left + 0.5f + (screen.Width() - 1) * i / 20,
                                     screen.top + 0.5f + (screen.Height() - 1) * j / 20};
                bool covered = false;
                for (const engine::DrawCommand& c : list.commands) {
                    bool backdrop = false;
                    for (const char* prefix : prefixes) backdrop |= c.sprite.rfind(prefix, 0) == 0;
                    covered |= backdrop && std::abs(p.x - c.center.x) <= c.size.x / 2 &&
                               std::abs(p.y - c.center.y) <= c.size.y / 2;
                }
                if (!covered && missed++ < 3) ADD_FAILURE() << "bare screen at (" << p.x << ", " << p.y << ")";
            }
        }
    }
    // A HUD picture and the screen edges it keeps to (x -1 left, 1 right; y 1 top, -1 bottom).
    struct Held {
        const char* path;
        engine::Vec2 edges;
    };
    struct Gaps {
        float left = 0, top = 0, right = 0, bottom = 0;
    };
    // Distances of each picture from the safe area's edges.
    std::vector<Gaps> HudGaps(const std::vector<Held>& hud) {
        const engine::CanvasRect safe = engine::Screen::Safe();
        std::vector<Gaps> gaps;
        for (const Held& held : hud) {
            engine::GameObject& o = Object(held.path);
            EXPECT_TRUE(o.activeInHierarchy()) << held.path;
            const engine::Vec2 c = engine::Canvas::CanvasPointOf(o);
            const engine::Vec2 half = o.GetComponent<engine::Image>()->size * 0.5f;
            gaps.push_back({c.x - half.x - safe.left, c.y - half.y - safe.top, safe.right - (c.x + half.x),
                            safe.bottom - (c.y + half.y)});
        }
        return gaps;
    }
    // Each picture lies inside the safe area, as far from the edges it keeps to as the layout
    // puts it from the 720 x 1280 canvas's edges.
    void ExpectHudOnSafeEdges(const std::vector<Held>& hud) {
        const std::vector<Gaps> here = HudGaps(hud);
        platform.SetWindowSize({720, 1280});
        platform.SetSafeArea({});
        engine::Engine::Get().RunFrame();
        const std::vector<Gaps> designed = HudGaps(hud);
        for (size_t i = 0; i < hud.size(); ++i) {
            SCOPED_TRACE(hud[i].path);
            const Gaps& gap = here[i];
            const Gaps& d = designed[i];
            EXPECT_GE(std::min({gap.left, gap.top, gap.right, gap.bottom}), -1) << "outside the safe area";
            if (hud[i].edges.y > 0) {
                EXPECT_NEAR(gap.top, d.top, 1);
            }
            if (hud[i].edges.y < 0) {
                EXPECT_NEAR(gap.bottom, d.bottom, 1);
            }
            if (hud[i].edges.x < 0) {
                EXPECT_NEAR(gap.left, d.left, 1);
            }
            if (hud[i].edges.x > 0) {
                EXPECT_NEAR(gap.right, d.right, 1);
            }
        }
    }
};

TEST_P(ScreenShapesTest, TheStartScreenIsOrchardToEveryEdge) {
    engine::Engine::Get().LoadScene("main");
    engine::Engine::Get().RunFrame();
    RunSeconds(6);
    ExpectBackdropEverywhere({"Sprites/main/start_background", "Sprites/main/start_side"});
    ExpectHudOnSafeEdges(
        {{"Canvas/BottomButtons/Sound/Button", {0, -1}}, {"Canvas/BottomButtons/ShareButton", {0, -1}}});
}

TEST_P(ScreenShapesTest, TheMapShowsMoreOfItselfAndItsHudKeepsToTheSafeEdges) {
    RunSeconds(1);
    ExpectBackdropEverywhere({"Sprites/map/backdrop_", "Sprites/map/side_"});
    ExpectHudOnSafeEdges({{"LevelsMap/MapHud/Counters/LivesPlate", {-1, 1}},
                          {"LevelsMap/MapHud/Counters/GemsPlate", {1, 1}},
                          {"LevelsMap/MapHud/Settings", {1, -1}},
                          {"LevelsMap/MapHud/Home", {1, -1}},
                          {"LevelsMap/LevelSelectorCanvas/LevelsButton", {-1, -1}}});
    // The road stays in the middle of a wide screen: the current node is drawn on it.
    const engine::Vec2 node = engine::EventSystem::ScreenPointOf(Object("LevelsMap/Levels/Level1"));
    EXPECT_NEAR(node.x, 360, 260);
}

TEST_P(ScreenShapesTest, ALevelHasItsBackdropEverywhereAndItsHudOnTheSafeEdges) {
    PlayLevel(1);
    ExpectBackdropEverywhere({"Sprites/backgrounds/level_"});
    ExpectHudOnSafeEdges({{"Level/Canvas/Hud/Bar", {0, 1}},
                          {"Level/Canvas/Targets", {0, 1}},
                          {"Level/Canvas/ScoreBar", {0, 1}},
                          {"Level/Canvas/Hud/Pause", {-1, -1}},
                          {"Level/Canvas/Boosts/Bomb", {0, -1}}});
}

TEST_P(ScreenShapesTest, APopupsShadeTakesATapAnywhereOnTheScreen) {
    RunSeconds(1);
    game::AnimationManager::Open(Object("CanvasGlobal/MenuPlay"));
    RunSeconds(1);
    const engine::CanvasRect screen = engine::Screen::Visible();
    for (engine::Vec2 p : {engine::Vec2{screen.left + 2, screen.top + 2},
                           engine::Vec2{screen.right - 2, screen.bottom - 2}, engine::Vec2{screen.left + 2, 640}}) {
        engine::GameObject* hit = engine::EventSystem::RaycastTop(p);
        ASSERT_NE(hit, nullptr) << "nothing at (" << p.x << ", " << p.y << ")";
        EXPECT_EQ(hit->name, "Shade") << "(" << p.x << ", " << p.y << ") reaches " << hit->name << " under the popup";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapesTest, ::testing::ValuesIn(kShapes), [](const auto& info) {
    return fmt::format("{}x{}{}", static_cast<int>(info.param.window.x), static_cast<int>(info.param.window.y),
                       info.param.safe.top + info.param.safe.left > 0 ? "_notched" : "");
});

}  // namespace
