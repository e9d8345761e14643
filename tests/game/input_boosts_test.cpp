// The boost buttons in a level: arming, locking, spending, and the limit boosts.
#include "engine/ui/widgets.h"
#include "game/core/boost_icon.h"
#include "tests/game/targets_fixture.h"

using game::BoostIcon;
using game::BoostType;

class BoostButtonTest : public LevelInPlay {
protected:
    // Skips empty slots and throws when no button has the type, which ends the test with an
    // exception instead of a null reference further on.
    BoostIcon& Button(BoostType type) {
        for (auto& icon : lm().InGameBoosts) {
            if (icon && icon->type == type) return *icon;
        }
        throw std::runtime_error("no button");
    }
    // Clicks the button component itself, so the lock and the stock decide the outcome just as
    // they do for a player.
    void Press(BoostType type) {
        RunSeconds(0.02);  // the stock label is read every frame
        Button(type).gameObject().GetComponent<engine::Button>()->Click();
    }
    // Reads the same key the tests write by hand: BoostName(BoostType::Bomb) has to be "Bomb" for
    // the two to agree.
    int Stock(BoostType type) { return store().GetInt(game::BoostName(type)); }
};

TEST_F(BoostButtonTest, LimitBoostsAddMovesOrSecondsAtOnce) {
    // What is added depends on the kind of level and not on the boost: either boost turns 3 moves
    // into 8 (+5) and 12 seconds into 42 (+30).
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
        // Only the gain is compared, because the limit read after Play may already differ from the
        // level's value: with 11 seconds left, 11 + 42 - 12 expects 41.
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
    // Hand needs stock as well, so that its press below can only be refused by the lock and not by
    // an empty stock.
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
    // No stock is set for this boost, so the test relies on the store reading zero for it.
    Press(BoostType::Random_color);
    EXPECT_EQ(lm().ActivatedBoost()->type, BoostType::None);
    EXPECT_TRUE(IsOpen("CanvasGlobal/BoostShop"));
    EXPECT_TRUE(
        Button(BoostType::Random_color).gameObject().transform.Find("Indicator/Plus")->gameObject().activeSelf());
    Object("CanvasGlobal/BoostShop").SetActive(false);

    store().SetInt("Hand", 1);
    Press(BoostType::Hand);
    // Without an armed boost here the disarm check after PrepareGame would pass for nothing.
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

class TapBoostTest : public BoostButtonTest {
protected:
    // Every cell shows the piece the rules hold there, of the colour they hold.
    void ExpectTheBoardShowsTheRules() {
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 5; ++col) {
                SCOPED_TRACE(testing::Message() << "cell " << col << ", " << row);
                const game::RulesPiece& p = lm().board.rules.Piece(col, row);
                game::Item* shown = Piece(col, row);
                // Id 0 in the rules means an empty cell, and view and rules must agree on that
                // before the piece is read. A failed ASSERT leaves only this helper, not the
                // calling test.
                ASSERT_EQ(shown != nullptr, p.id != 0);
                if (shown == nullptr) continue;
                EXPECT_EQ(shown->rulesId, p.id);
                EXPECT_EQ(shown->COLOR, p.color);
                EXPECT_EQ(shown->currentType, p.type);
            }
        }
    }
};

TEST_F(TapBoostTest, AnArmedBoostActsWhereThePlayerTouchesAndIsSpent) {
    struct Case {
        BoostType boost;
        const char* what;
    } cases[] = {
        {BoostType::Bomb, "the tapped piece is destroyed and the column above falls"},
        {BoostType::Random_color, "the plain pieces around the tapped one get new colours"},
        {BoostType::Hand, "a swap that makes no run stands and costs no move"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(game::BoostName(c.boost) + std::string(": ") + c.what);
        Play(Level(0, 0, 10));
        store().SetInt(game::BoostName(c.boost), 1);
        Press(c.boost);
        ASSERT_EQ(lm().ActivatedBoost()->type, c.boost);
        // Held as Ref because the bomb destroys the tapped piece: a Ref then tests false, where a
        // raw pointer would dangle.
        const engine::Ref<game::Item> tapped = Piece(2, 2)->Self<game::Item>();
        const engine::Ref<game::Item> above = Piece(2, 1)->Self<game::Item>();
        std::vector<int> colours;
        for (int row = 1; row <= 3; ++row) {
            for (int col = 1; col <= 3; ++col) colours.push_back(Piece(col, row)->COLOR);
        }
        if (c.boost == BoostType::Hand) {
            // Moves the piece one column to the right, from (2, 2) to (3, 2), where the default
            // case below looks for it.
            ASSERT_TRUE(Swap(2, 2, 1, 0));
        } else {
            ASSERT_TRUE(Tap(2, 2));
        }
        ASSERT_TRUE(Settle());
        RunSeconds(0.5);
        EXPECT_EQ(Stock(c.boost), 0);
        EXPECT_EQ(lm().ActivatedBoost()->type, BoostType::None);
        EXPECT_FALSE(Button(BoostType::Bomb).IsLocked()) << "the other buttons are free again";
        // DragBlocked is static, so a boost that left it set would also block touches in the next
        // case.
        EXPECT_FALSE(game::LevelManager::DragBlocked);
        switch (c.boost) {
            case BoostType::Bomb:
                EXPECT_FALSE(tapped);
                // Column 2 has dropped by one: the piece from row 1 is now in row 2, and the top
                // cell stays empty.
                EXPECT_EQ(Piece(2, 2), above.get());
                EXPECT_EQ(Piece(2, 0), nullptr) << "no refill";
                break;
            case BoostType::Random_color: {
                // The piece object stays and only colours change. The new colours are not fixed by
                // the test, which asks just that at least one of the nine differs.
                EXPECT_EQ(Piece(2, 2), tapped.get());
                std::vector<int> now;
                for (int row = 1; row <= 3; ++row) {
                    for (int col = 1; col <= 3; ++col) now.push_back(Piece(col, row)->COLOR);
                }
                EXPECT_NE(now, colours);
                EXPECT_EQ(Played("boostColorReplace"), 1);
                break;
            }
            default:
                EXPECT_EQ(Piece(3, 2), tapped.get());
                EXPECT_EQ(lm().Limit, 10);
                break;
        }
        ExpectTheBoardShowsTheRules();
        lm().SetGameStatus(game::GameState::Map);
    }
}
