// The goal panel the level shows, and what counts towards a collection.
#include <map>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "tests/game/targets_fixture.h"

using game::CollectItems;
using game::Ingredients;

class GoalPanelTest : public LevelInPlay {
protected:
    engine::GameObject& Slot(const char* name) { return lm().ingrObject->transform.Find(name)->gameObject(); }
    std::string Picture(const char* name) { return Slot(name).GetComponent<engine::Image>()->sprite; }
};

TEST_F(GoalPanelTest, TheSameColourTwiceBecomesOneCentredGoal) {
    Play(Level(1, 0, 20, "100/200/300", "COLLECT COUNT 10/5\nCOLLECT ITEMS 2/2\n"));
    EXPECT_EQ(lm().ingrCountTarget[0], 15);
    EXPECT_EQ(lm().ingrCountTarget[1], 0);
    EXPECT_EQ(lm().collectItems[1], CollectItems::None);
    EXPECT_TRUE(lm().ingrObject->activeSelf());
    EXPECT_TRUE(Slot("Ingr1").activeSelf());
    EXPECT_FALSE(Slot("Ingr2").activeSelf());
    EXPECT_FLOAT_EQ(Slot("Ingr1").transform.localPosition.x, 0);
    EXPECT_EQ(Picture("Ingr1"), lm().ingrediendSprites[2 + 2]) << "colour 1's picture";
    EXPECT_FALSE(lm().scoreTargetObject->activeSelf());
}

TEST_F(GoalPanelTest, TwoDifferentIngredientsShowSideBySide) {
    Play(Level(2, 0, 20, "100/200/300", "COLLECT COUNT 3/2\nCOLLECT ITEMS 1/2\n"));
    EXPECT_EQ(lm().ingrCountTarget[0], 3);
    EXPECT_EQ(lm().ingrCountTarget[1], 2);
    EXPECT_FLOAT_EQ(Slot("Ingr1").transform.localPosition.x, -105.2f);
    EXPECT_FLOAT_EQ(Slot("Ingr2").transform.localPosition.x, 33.5f);
    EXPECT_EQ(Picture("Ingr1"), lm().ingrediendSprites[1]);
    EXPECT_EQ(Picture("Ingr2"), lm().ingrediendSprites[2]);
}

TEST_F(GoalPanelTest, ThePanelFollowsTheBoardNotTheGoalKind) {
    struct Case {
        const char* what;
        std::string level;
        bool ingr, blocks, score;
    } cases[] = {
        {"score level", Level(0, 0, 20), false, false, true},
        {"score level with a block layer",
         [] {
             std::string t = Level(0, 0, 20);
             return t.replace(t.rfind("10 10 10 10 10"), 14, "10 20 10 10 10");
         }(),
         false, true, false},
        {"collect level", Level(1, 0, 20, "100/200/300", "COLLECT COUNT 0/4\nCOLLECT ITEMS 0/3\n"), true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(c.level);
        EXPECT_EQ(lm().ingrObject->activeSelf(), c.ingr);
        EXPECT_EQ(lm().blocksObject->activeSelf(), c.blocks);
        EXPECT_EQ(lm().scoreTargetObject->activeSelf(), c.score);
        lm().SetGameStatus(game::GameState::Map);
    }
}

class CollectTest : public LevelInPlay {};

TEST_F(CollectTest, OnlyPlainPiecesOfTheColourFlyAndCountStopsAtZero) {
    Play(Level(1, 0, 20, "100/200/300", "COLLECT COUNT 2/0\nCOLLECT ITEMS 1/0\n"),
         {"0 0h 0p 0 0", "2 3 4 0 1", "0 1 2 3 4", "2 3 4 1 0", "4 0 1 3 2"});
    auto flyers = [] {
        int n = 0;
        engine::Engine::Get().ForEachObject([&](engine::GameObject& o) { n += o.name == "Flyer"; });
        return n;
    };
    lm().CheckCollectedTarget(Piece(1, 0)->gameObject());
    lm().CheckCollectedTarget(Piece(2, 0)->gameObject());
    EXPECT_EQ(lm().ingrCountTarget[0], 2) << "specials never count";
    lm().CheckCollectedTarget(Piece(0, 0)->gameObject());
    EXPECT_EQ(lm().ingrCountTarget[0], 1) << "counted when the flight starts";
    EXPECT_TRUE(lm().ingredientFly);
    lm().CheckCollectedTarget(Piece(3, 0)->gameObject());
    lm().CheckCollectedTarget(Piece(4, 0)->gameObject());
    EXPECT_EQ(lm().ingrCountTarget[0], 0);
    EXPECT_EQ(flyers(), 2) << "no flyer once the count is reached";
    RunSeconds(1.3);
    EXPECT_EQ(flyers(), 0) << "a flight lasts 0.5 / s seconds, s in [0.4, 0.6]";
    EXPECT_FALSE(lm().ingredientFly);
}

TEST_F(CollectTest, ABlockLayerFliesToTheBlocksPanelAndCountsForNoCollection) {
    // Collect ten apples on a board with one block layer under (1, 4); swapping (1, 3) down
    // makes a run of three apples along the bottom row, over the layer.
    std::string level = Level(1, 0, 20, "100/200/300", "COLLECT COUNT 10/0\nCOLLECT ITEMS 1/0\n");
    level.replace(level.rfind("10 10 10 10 10"), 14, "10 20 10 10 10");
    Play(level, {"0 1 2 3 4", "2 3 4 0 1", "0 1 2 3 4", "2 0 4 1 3", "0 3 0 1 2"});
    ASSERT_EQ(lm().TargetBlocks, 1);
    ASSERT_TRUE(lm().blocksObject->activeInHierarchy()) << "the panel follows the board";

    // Where each flyer was last seen, by its picture.
    std::map<std::string, engine::Vec3> landed;
    const engine::Vec2 at = engine::Camera::main()->WorldToScreenPoint(lm().GetSquare(1, 3)->WorldPosition());
    using Kind = engine::PlatformEvent::Kind;
    for (auto [kind, dy] :
         {std::pair{Kind::PointerDown, 0.0f}, std::pair{Kind::PointerMove, 40.0f}, std::pair{Kind::PointerUp, 40.0f}}) {
        engine::PlatformEvent e;
        e.kind = kind;
        e.position = {at.x, at.y + dy};
        platform.Queue(e);
        engine::Engine::Get().RunFrame();
    }
    for (int frame = 0; frame < 150; ++frame) {
        engine::Engine::Get().ForEachObject([&](engine::GameObject& o) {
            if (o.name == "Flyer") landed[o.GetComponent<engine::SpriteRenderer>()->sprite] = o.transform.position();
        });
        engine::Engine::Get().RunFrame();
    }

    EXPECT_EQ(lm().TargetBlocks, 0);
    EXPECT_EQ(lm().ingrCountTarget[0], 7) << "three apples count; the block layer is no apple";
    auto panelPoint = [](const engine::GameObject& panel) {
        return engine::Camera::main()->ScreenToWorldPoint(engine::Canvas::CanvasPointOf(panel));
    };
    ASSERT_EQ(landed.size(), 2u) << "one picture for the apples, one for the layer";
    for (const auto& [sprite, point] : landed) {
        SCOPED_TRACE(sprite);
        const bool layer = sprite.find("block") != std::string::npos;
        const engine::Vec3 panel = panelPoint(layer ? *lm().blocksObject
                                                    : lm().ingrObject->transform.Find("Ingr1")->gameObject());
        EXPECT_NEAR(point.x, panel.x, 0.01f);
        EXPECT_NEAR(point.y, panel.y, 0.01f);
    }
}
