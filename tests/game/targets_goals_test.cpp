// The goal panel the level shows, and what counts towards a collection.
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
        {"score level with a block layer", [] {
             std::string t = Level(0, 0, 20);
             return t.replace(t.rfind("10 10 10 10 10"), 14, "10 20 10 10 10");
         }(), false, true, false},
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
