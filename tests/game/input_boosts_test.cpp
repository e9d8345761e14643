// The boost buttons in a level: arming, locking, spending, and the limit boosts.
#include "engine/ui/widgets.h"
#include "game/core/boost_icon.h"
#include "tests/game/targets_fixture.h"

using game::BoostIcon;
using game::BoostType;

class BoostButtonTest : public LevelInPlay {
protected:
    BoostIcon& Button(BoostType type) {
        for (auto& icon : lm().InGameBoosts) {
            if (icon && icon->type == type) return *icon;
        }
        throw std::runtime_error("no button");
    }
    void Press(BoostType type) {
        RunSeconds(0.02);  // the stock label is read every frame
        Button(type).gameObject().GetComponent<engine::Button>()->Click();
    }
    int Stock(BoostType type) { return store().GetInt(game::BoostName(type)); }
};

TEST_F(BoostButtonTest, LimitBoostsAddMovesOrSecondsAtOnce) {
    struct Case {
        BoostType boost;
        int limitKind, limit, expected;
    } cases[] = {
        {BoostType::ExtraMoves, 0, 3, 8},
        {BoostType::ExtraTime, 0, 3, 8},
        {BoostType::ExtraMoves, 1, 12, 42},
        {BoostType::ExtraTime, 1, 12, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(game::BoostName(c.boost) + std::string(c.limitKind ? " in a time level" : " in a moves level"));
        Play(Level(0, c.limitKind, c.limit));
        store().SetInt(game::BoostName(c.boost), 2);
        const int before = lm().Limit;
        // Armed as its button arms it; the hidden one of the two is reached the same way.
        lm().SetActivatedBoost(&Button(c.boost));
        EXPECT_EQ(lm().Limit, before + c.expected - c.limit);
        EXPECT_EQ(Stock(c.boost), 1);
        EXPECT_EQ(lm().ActivatedBoost()->type, BoostType::None) << "nothing stays armed";
        lm().SetGameStatus(game::GameState::Map);
    }
}

TEST_F(BoostButtonTest, ArmingLocksTheOthersAndASecondPressDisarmsForFree) {
    Play(Level(0, 0, 10));
    store().SetInt("Bomb", 1);
    store().SetInt("Hand", 1);
    Press(BoostType::Bomb);
    EXPECT_EQ(lm().ActivatedBoost(), &Button(BoostType::Bomb));
    EXPECT_FALSE(Button(BoostType::Bomb).IsLocked());
    EXPECT_TRUE(Button(BoostType::Hand).IsLocked());
    Press(BoostType::Hand);
    EXPECT_EQ(lm().ActivatedBoost()->type, BoostType::Bomb) << "a locked button does nothing";
    Press(BoostType::Bomb);
    EXPECT_EQ(lm().ActivatedBoost()->type, BoostType::None);
    EXPECT_FALSE(Button(BoostType::Hand).IsLocked());
    EXPECT_EQ(Stock(BoostType::Bomb), 1);
}

TEST_F(BoostButtonTest, AnEmptyStockOpensTheShopAndAPreparedLevelDisarms) {
    Play(Level(0, 0, 10));
    Press(BoostType::Random_color);
    EXPECT_EQ(lm().ActivatedBoost()->type, BoostType::None);
    EXPECT_TRUE(IsOpen("CanvasGlobal/BoostShop"));
    EXPECT_TRUE(
        Button(BoostType::Random_color).gameObject().transform.Find("Indicator/Plus")->gameObject().activeSelf());
    Object("CanvasGlobal/BoostShop").SetActive(false);

    store().SetInt("Hand", 1);
    Press(BoostType::Hand);
    ASSERT_EQ(lm().ActivatedBoost()->type, BoostType::Hand);
    lm().SetGameStatus(game::GameState::PrepareGame);
    EXPECT_EQ(lm().ActivatedBoost()->type, BoostType::None);
    EXPECT_EQ(Stock(BoostType::Hand), 1) << "nothing is spent outside play";
}

TEST_F(BoostButtonTest, TheLevelShowsTheLimitBoostOfItsKind) {
    Play(Level(0, 1, 30));
    EXPECT_FALSE(Button(BoostType::ExtraMoves).gameObject().activeSelf());
    EXPECT_TRUE(Button(BoostType::ExtraTime).gameObject().activeSelf());
}

class PiecePickTest : public LevelInPlay {};

TEST_F(PiecePickTest, RandomPiecesAreDistinctAndPlainOnly) {
    Play(Level(0, 0, 10), {"B 0h 2 3 4", "2 3 4 0 1", "0 1 2 3 4", "2 3 4 1 0", "4 0 1 3 I1"});
    std::vector<game::Item*> picked = lm().GetRandomItems(100);
    EXPECT_EQ(picked.size(), 22u);
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(std::unique(picked.begin(), picked.end()), picked.end());
    for (game::Item* i : picked) EXPECT_EQ(i->currentType, game::ItemsTypes::NONE);
    EXPECT_EQ(lm().GetAllExtaItems().size(), 3u);
}
