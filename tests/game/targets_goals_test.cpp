// The goal panel the level shows, and what counts towards a collection.
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "tests/game/targets_fixture.h"

using game::CollectItems;
using game::Ingredients;

// Looks the slots up by name on each call, so no reference is kept from one Play to the next.
class GoalPanelTest : public LevelInPlay {
protected:
    engine::GameObject& Slot(const char* name) { return lm().ingrObject->transform.Find(name)->gameObject(); }
    std::string Picture(const char* name) { return Slot(name).GetComponent<engine::Image>()->sprite; }
};

TEST_F(GoalPanelTest, TheSameColourTwiceBecomesOneCentredGoal) {
    Play(Level(1, 0, 20, "100/200/300", "COLLECT COUNT 10/5\nCOLLECT ITEMS 2/2\n"));
    // Both goals name item 2, so their counts are added, 10 + 5, and the second goal is emptied to
    // count 0 and no item.
    EXPECT_EQ(lm().ingrCountTarget[0], 15);
    EXPECT_EQ(lm().ingrCountTarget[1], 0);
    EXPECT_EQ(lm().collectItems[1], CollectItems::None);
    EXPECT_TRUE(lm().ingrObject->activeSelf());
    EXPECT_TRUE(Slot("Ingr1").activeSelf());
    EXPECT_FALSE(Slot("Ingr2").activeSelf());
    EXPECT_FLOAT_EQ(Slot("Ingr1").transform.localPosition.x, 0);
    // For a colour goal the picture lies two places after the item number, so item 2 is found at
    // 4. The ingredient goals in the next test use the item number itself as the index.
    EXPECT_EQ(Picture("Ingr1"), lm().ingrediendSprites[2 + 2]) << "colour 1's picture";
    EXPECT_FALSE(lm().scoreTargetObject->activeSelf());
}

TEST_F(GoalPanelTest, TwoDifferentIngredientsShowSideBySide) {
    Play(Level(2, 0, 20, "100/200/300", "COLLECT COUNT 3/2\nCOLLECT ITEMS 1/2\n"));
    EXPECT_EQ(lm().ingrCountTarget[0], 3);
    EXPECT_EQ(lm().ingrCountTarget[1], 2);
    // With two goals both slots leave the centre. The positions are not symmetric about 0: their
    // midpoint is -35.85.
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
             // The last match is the bottom row, and the new text has the same 14 characters, so
             // just the cell in column 1 changes. With that one block layer the same score level
             // must show the blocks panel instead of the score target.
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
        // Leaves the level before the next case, so that its Play starts from the map state and
        // not from a level in progress.
        lm().SetGameStatus(game::GameState::Map);
    }
}

class CollectTest : public LevelInPlay {};

TEST_F(CollectTest, OnlyPlainPiecesOfTheColourFlyAndCountStopsAtZero) {
    // Three pieces of colour 0 to collect. Swapping (3, 0) left lines up two plain ones with a
    // striped one of that colour, whose beam takes the rest of the top row; swapping (1, 3)
    // down then lines up three plain ones along the bottom row; (4, 2) left is left over.
    Play(Level(1, 0, 20, "10/200/300", "COLLECT COUNT 3/0\nCOLLECT ITEMS 1/0\n"),
         {"0 0h 1 0 2", "2 3 4 0 1", "0 1 2 3 1", "2 0 4 1 3", "0 3 0 1 2"});
    // Counts the flyers that exist at this moment, not those that have ever started.
    auto flying = [] {
        int n = 0;
        engine::Engine::Get().ForEachObject([&](engine::GameObject& o) { n += o.name == "Flyer"; });
        return n;
    };
    ASSERT_TRUE(Swap(3, 0, -1, 0));
    ASSERT_TRUE(engine::Engine::Get().RunUntil([&] { return flying() > 0; }, 2));
    // The count left and the flyers in the air must add up to 3 at this point, which would not
    // hold if pieces were counted on landing.
    EXPECT_EQ(lm().ingrCountTarget[0], 3 - flying()) << "counted when the flight starts";
    EXPECT_TRUE(lm().ingredientFly);
    // WatchFlyers looks at the objects before it runs each frame, so flyers already in the air are
    // included.
    const auto first = WatchFlyers(90);
    ASSERT_EQ(first.size(), 2u) << "one flyer for each plain piece of the colour";
    // The piece at (0, 2) is a plain one of colour 0 below the cleared top row, so it is still in
    // place to compare pictures with.
    for (const auto& [picture, at] : first) EXPECT_EQ(picture, Piece(0, 2)->items[0]);
    EXPECT_EQ(lm().ingrCountTarget[0], 1) << "the striped piece never counts";
    ASSERT_TRUE(Settle());

    ASSERT_TRUE(Swap(1, 3, 0, 1));
    const auto second = WatchFlyers(120);
    EXPECT_EQ(lm().ingrCountTarget[0], 0);
    // The second run has three matching pieces but just one is still wanted, so one flies and the
    // count goes from 1 to 0, not below.
    EXPECT_EQ(second.size(), 1u) << "no flyer once the count is reached";
    // The slowest flight takes 0.5 / 0.4 = 1.25 seconds, and the frames watched above have to
    // outlast it.
    EXPECT_EQ(flying(), 0) << "a flight lasts 0.5 / s seconds, s in [0.4, 0.6]";
    EXPECT_FALSE(lm().ingredientFly);
}

TEST_F(CollectTest, ABlockLayerFliesToTheBlocksPanelAndCountsForNoCollection) {
    // Collect ten apples on a board with one block layer under (1, 4); swapping (1, 3) down
    // makes a run of three apples along the bottom row, over the layer.
    Play(WithCell(Level(1, 0, 20, "100/200/300", "COLLECT COUNT 10/0\nCOLLECT ITEMS 1/0\n"), 1, 4, "20"));
    ASSERT_EQ(lm().TargetBlocks, 1);
    ASSERT_TRUE(lm().blocksObject->activeInHierarchy()) << "the panel follows the board";

    ASSERT_TRUE(Swap(1, 3, 0, 1));
    // Long enough for the flights to end, so the last position recorded for each flyer is where it
    // arrived.
    const auto flights = WatchFlyers(150);

    EXPECT_EQ(lm().TargetBlocks, 0);
    EXPECT_EQ(lm().ingrCountTarget[0], 7) << "three apples count; the block layer is no apple";
    // Flyers move in world space while the panels lie on the canvas, so the panel's canvas point
    // is turned into a world point through the main camera before the two are compared.
    auto panelPoint = [](const engine::GameObject& panel) {
        return engine::Camera::main()->ScreenToWorldPoint(engine::Canvas::CanvasPointOf(panel));
    };
    ASSERT_EQ(flights.size(), 4u) << "the three apples and the layer";
    int layers = 0;
    for (const auto& [sprite, point] : flights) {
        SCOPED_TRACE(sprite);
        // A flyer does not say what it carries, so the layer is recognised by "block" in its
        // picture's name.
        const bool layer = sprite.find("block") != std::string::npos;
        layers += layer;
        const engine::Vec3 panel = panelPoint(layer ? *lm().blocksObject
                                                    : lm().ingrObject->transform.Find("Ingr1")->gameObject());
        // Just x and y are compared; depth plays no part in reaching the panel.
        EXPECT_NEAR(point.x, panel.x, 0.01f);
        EXPECT_NEAR(point.y, panel.y, 0.01f);
    }
    EXPECT_EQ(layers, 1);
}
