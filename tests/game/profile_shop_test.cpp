// The shops: amounts read back from the button labels, every short purchase opening the gem
// shop, and gem packs credited only when the sandbox store confirms the payment.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/widgets.h"
#include "game/profile/boost_shop.h"
#include "game/profile/life_shop.h"
#include "game/profile/shop_purchases.h"
#include "tests/game/profile_fixture.h"

using game::BoostType;
using game::InitScript;

namespace {

// Plays the life, boost and gem shops against a seeded store and checks balances, stock, open
// menus and sounds. A test seeds the store, starts the profile, opens a shop, may overwrite a
// label, and then presses buy. Prices and amounts travel through the label texts, so changing a
// label changes the purchase. Life and boost purchases settle at once, while a gem pack waits in
// the sandbox store until the test confirms or cancels it. LabelAt and At look up children by path
// below a menu root, and the path has to exist.
class ProfileShopTest : public ProfileTest {
protected:
    engine::Text& LabelAt(engine::GameObject& root, const char* path) {
        return *root.transform.Find(path)->gameObject().GetComponent<engine::Text>();
    }
    engine::GameObject& At(engine::GameObject& root, const char* path) {
        return root.transform.Find(path)->gameObject();
    }
};

struct RefillCase {
    const char* name;
    int coins, lifes;
    int expectCoins, expectLifes;
    bool gemsShopOpens;
    std::vector<std::string> sounds;  // opening the shop, pressing buy, then paying or the gem shop
};

TEST_F(ProfileShopTest, LifeRefillPaysTheLabelPriceOrOpensTheGemShop) {
    // The label price is 12: 12 - 12 leaves 0 and 40 - 12 leaves 28, and a refill goes to 5
    // whether 2 or 0 lives were left. With 11 gems neither balance nor lives change.
    const RefillCase cases[] = {
        {"exactly the price buys", 12, 2, 0, 5, false, {"click", "click", "cash"}},
        {"one short", 11, 2, 11, 2, true, {"click", "click", "click"}},
        {"plenty", 40, 0, 28, 5, false, {"click", "click", "cash"}},
    };
    for (const RefillCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SeedReturningPlayer(c.lifes, c.coins);
        StartProfile();
        // The list lives in the fixture and would otherwise still hold the previous row's sounds.
        sounds.clear();
        game::shop::BuyLifeShop();
        ASSERT_TRUE(menus.liveShop->activeSelf());
        EXPECT_EQ(LabelAt(*menus.liveShop, "Image/BuyLife/Price").text, "12");
        menus.lifeShop->BuyLife();
        EXPECT_EQ(SavedInt("Coins"), c.expectCoins);
        EXPECT_EQ(SavedInt("Lifes"), c.expectLifes);
        EXPECT_EQ(menus.gemsShop->activeSelf(), c.gemsShopOpens);
        EXPECT_EQ(menus.liveShop->activeSelf(), c.gemsShopOpens) << "a short purchase leaves its shop open";
        EXPECT_EQ(sounds, c.sounds);
    }
}

TEST_F(ProfileShopTest, TheChargedAmountIsWhatTheLabelSays) {
    SeedReturningPlayer(1, 30);
    StartProfile();
    game::shop::BuyLifeShop();
    // 30 - 25 = 5; the usual price of 12 would leave 18, so the result proves that the label was
    // read.
    LabelAt(*menus.liveShop, "Image/BuyLife/Price").text = "25";
    menus.lifeShop->BuyLife();
    EXPECT_EQ(InitScript::Coins, 5);
}

TEST_F(ProfileShopTest, LifeShopStaysShutWithFullLives) {
    SeedReturningPlayer(5, 30);
    StartProfile();
    game::shop::BuyLifeShop();
    EXPECT_FALSE(menus.liveShop->activeSelf());
    // The press is still heard although the shop doesn't open.
    EXPECT_EQ(sounds, std::vector<std::string>{"click"});
}

class BoostShopTest : public ProfileShopTest {
protected:
    // The products must be in place before SetBoost, which copies them to the labels and opens the
    // shop. The first list holds the counts and the second the prices, so pack 1 is 3 bombs for 6
    // gems. Seeding clears the store, so the bomb stock starts with no saved value.
    void OpenBombShop(int coins) {
        SeedReturningPlayer(5, coins);
        StartProfile();
        menus.boostShopComponent->boostProducts.resize(8);
        menus.boostShopComponent->boostProducts[static_cast<int>(BoostType::Bomb)] = {
            "sprites/boosts/bomb.svg", "Blows up a 3 x 3 square", {3, 8, 20}, {6, 14, 30}};
        menus.boostShopComponent->SetBoost(BoostType::Bomb);
    }
    // Numbered from 1; a number other than 1 or 2 gives the third pack.
    engine::GameObject& Pack(int i) {
        return At(*menus.boostShop, i == 1 ? "Image/BuyBoost1" : i == 2 ? "Image/BuyBoost2" : "Image/BuyBoost3");
    }
};

TEST_F(BoostShopTest, OpeningFillsThePacksOfTheBoost) {
    OpenBombShop(10);
    EXPECT_TRUE(menus.boostShop->activeSelf());
    EXPECT_EQ(menus.boostShopComponent->icon->sprite, "sprites/boosts/bomb.svg");
    EXPECT_EQ(menus.boostShopComponent->description->text, "Blows up a 3 x 3 square");
    EXPECT_EQ(LabelAt(Pack(1), "Count").text, "x3");
    EXPECT_EQ(LabelAt(Pack(2), "Count").text, "x8");
    EXPECT_EQ(LabelAt(Pack(3), "Price").text, "30");
}

struct BoostBuyCase {
    const char* name;
    int coins;
    const char* countLabel;
    const char* priceLabel;
    int expectCoins, expectStock;
    bool gemsShopOpens, shopOpen;
};

TEST_F(BoostShopTest, BuyingAPackSetsTheStockFromItsLabels) {
    // A purchase takes the price, sets the stock and closes the shop: 10 - 6 = 4 gems and 3 bombs.
    // Too few gems opens the gem shop over the boost shop. A label that isn't a whole number, such
    // as x3a or 6.5, stops the purchase with nothing charged, and the gem shop stays shut because
    // gems aren't what is lacking.
    const BoostBuyCase cases[] = {
        {"x3 for 6 with 10 gems", 10, "x3", "6", 4, 3, false, false},
        {"exactly enough", 6, "x3", "6", 0, 3, false, false},
        {"too few gems", 5, "x3", "6", 5, 0, true, true},
        {"count not a number", 10, "x3a", "6", 10, 0, false, true},
        {"price not a whole number", 10, "x3", "6.5", 10, 0, false, true},
        {"empty price", 10, "x3", "", 10, 0, false, true},
    };
    for (const BoostBuyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        OpenBombShop(c.coins);
        // Overwritten after opening, since SetBoost fills these labels itself.
        LabelAt(Pack(1), "Count").text = c.countLabel;
        LabelAt(Pack(1), "Price").text = c.priceLabel;
        menus.boostShopComponent->BuyBoost(Pack(1));
        EXPECT_EQ(SavedInt("Coins"), c.expectCoins);
        // The fallback of 0 covers refused purchases, where the key was never saved.
        EXPECT_EQ(SavedInt("Bomb", 0), c.expectStock);
        EXPECT_EQ(menus.gemsShop->activeSelf(), c.gemsShopOpens);
        EXPECT_EQ(menus.boostShop->activeSelf(), c.shopOpen);
    }
}

TEST_F(BoostShopTest, ABoostWithoutAProductLeavesTheLabelsAlone) {
    OpenBombShop(10);
    LabelAt(Pack(1), "Count").text = "x3";
    // Two products leave indices 0 and 1, while Hand is 6, so the lookup falls past the end. The
    // boost type still changes, but the labels keep the bomb's values.
    menus.boostShopComponent->boostProducts.resize(2);
    menus.boostShopComponent->SetBoost(BoostType::Hand);
    EXPECT_EQ(menus.boostShopComponent->boostType, BoostType::Hand);
    EXPECT_EQ(LabelAt(Pack(1), "Count").text, "x3");
    EXPECT_TRUE(engine::Log::Contains("BoostShop has no product for boost 6"));
}

// [SECTION] gem packs

class GemShopTest : public ProfileShopTest {
protected:
    // Each product pairs a gem count with a price, in pack order from Pack1 to Pack4.
    void OpenGemShop(int coins) {
        SeedReturningPlayer(5, coins);
        StartProfile();
        game::shop::BuyGems();
        game::shop::FillGemsShop(*menus.gemsShop, {{20, 0.99f}, {50, 1.99f}, {120, 3.99f}, {300, 7.99f}});
    }
    void Choose(const char* pack) { game::shop::Buy(At(*menus.gemsShop, pack), *menus.gemsShop); }
};

TEST_F(GemShopTest, PacksShowTheirProducts) {
    OpenGemShop(0);
    EXPECT_TRUE(menus.gemsShop->activeSelf());
    EXPECT_EQ(LabelAt(*menus.gemsShop, "Image/Pack2/Count").text, "50");
    EXPECT_EQ(LabelAt(*menus.gemsShop, "Image/Pack4/Buy/Price").text, "$7.99");
}

TEST_F(GemShopTest, OnlyTheLastChosenPackIsCreditedOnConfirmation) {
    OpenGemShop(3);
    Choose("Image/Pack2");
    EXPECT_FALSE(menus.gemsShop->activeSelf());
    EXPECT_EQ(InitScript::waitedPurchaseGems, 50);
    EXPECT_EQ(InitScript::Coins, 3) << "nothing is credited before the payment";
    // Choosing a pack closed the menu, so it is opened again; the labels filled earlier still
    // hold, as the price of 3.99 below shows.
    game::shop::BuyGems();
    Choose("Image/Pack3");
    // Has to stop the test on failure, because the pending purchase is dereferenced next.
    ASSERT_TRUE(sandbox->HasPending());
    EXPECT_EQ(sandbox->Pending()->productId, "Pack3");
    EXPECT_FLOAT_EQ(sandbox->Pending()->price, 3.99f);
    sandbox->Confirm();
    // 3 + 120 = 123. Had the replaced Pack2 been credited too, it would be 173.
    EXPECT_EQ(SavedInt("Coins"), 123);
    EXPECT_EQ(InitScript::waitedPurchaseGems, 0);
    EXPECT_FALSE(sandbox->HasPending());
    EXPECT_TRUE(engine::Log::Contains("Sandbox store: Pack3 confirmed"));
}

TEST_F(GemShopTest, ACancelledPaymentCreditsNothing) {
    OpenGemShop(3);
    Choose("Image/Pack1");
    sandbox->Cancel();
    sandbox->Confirm();  // a second answer to the same dialog is ignored
    // A credit from the late confirmation would show as 3 + 20 = 23.
    EXPECT_EQ(SavedInt("Coins"), 3);
}

TEST_F(GemShopTest, CountLabelWithXAndSpaceIsReadAndOtherObjectsOnlyClose) {
    OpenGemShop(0);
    LabelAt(*menus.gemsShop, "Image/Pack1/Count").text = "x 20";
    Choose("Image/Pack1");
    EXPECT_EQ(InitScript::waitedPurchaseGems, 20);
    // Clears the pending purchase, so the check for none further down speaks about the last choice
    // alone.
    sandbox->Cancel();

    game::shop::BuyGems();
    // Set by hand so that the check after the next choice doesn't depend on what cancelling leaves
    // behind.
    InitScript::waitedPurchaseGems = 0;
    Choose("Image");  // not a pack: the menu closes, nothing is recorded
    EXPECT_EQ(InitScript::waitedPurchaseGems, 0);
    EXPECT_FALSE(sandbox->HasPending());
    EXPECT_FALSE(menus.gemsShop->activeSelf());
}

}  // namespace
