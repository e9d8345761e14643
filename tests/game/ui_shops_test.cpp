// The shops as a player meets them in the game scene: a purchase that lacks gems opens the gem
// shop on top of the shop that asked, taps land on the topmost menu, closing it returns to the
// one beneath; gem packs without a payment provider, and with the sandbox store.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widgets.h"
#include "game/profile/init_script.h"
#include "game/ui/animation_manager.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::PlatformEvent;
using game::AnimationManager;
using game::InitScript;

// Drives the real game scene with queued pointer events and reads the result in three ways: which
// popups are open, which popup the hit test finds at a point, and in what order texts are drawn. A
// test sets gems and lives, taps its way into a shop, then checks the balance and the stack of
// menus after each tap. Taps are aimed at an object's own canvas point, so a covered button still
// gets its tap aimed at it and whatever lies on top receives it. GemPacksTest builds on the same
// helpers and runs once without a store and once with the sandbox store.
class ShopsTest : public GameTest {
protected:
    engine::Vec2 PointOf(const std::string& path) { return engine::Canvas::CanvasPointOf(Object(path)); }
    void TapAt(engine::Vec2 at) {
        // Down and up each get a frame of their own, so the event system sees a press and then a
        // release, not both at once.
        for (auto kind : {PlatformEvent::Kind::PointerDown, PlatformEvent::Kind::PointerUp}) {
            PlatformEvent e;
            e.kind = kind;
            e.position = at;
            platform.Queue(e);
            engine::Engine::Get().RunFrame();
        }
        RunSeconds(0.6);  // past the open or close motion of whatever the tap started
    }
    // The point is worked out before the tap, from where the object stands now; a menu still in
    // motion would give a passing position, hence the wait at the end of TapAt.
    void Tap(const std::string& path) { TapAt(PointOf(path)); }
    // The popup of "CanvasGlobal" (or "Shade") that a tap at `at` would land on; "" for none.
    std::string PopupUnder(engine::Vec2 at) {
        engine::GameObject* hit = engine::EventSystem::RaycastTop(at);
        // Climbs from the widget hit until the parent is CanvasGlobal: a hit on
        // GemsShop/Image/Close goes Close, Image, GemsShop and returns "GemsShop". A hit outside
        // CanvasGlobal runs out of parents and gives the empty string.
        for (engine::Transform* t = hit ? &hit->transform : nullptr; t && t->parent(); t = t->parent()) {
            if (t->parent()->gameObject().name == "CanvasGlobal") return t->gameObject().name;
        }
        return "";
    }
    // Where a text is drawn in this frame's list: later is on top; -1 when it is not drawn.
    int DrawnAt(const std::string& text) {
        const auto& commands = engine::Engine::Get().CollectDrawList().commands;
        for (size_t i = 0; i < commands.size(); ++i) {
            // Kind and whole text must both match, and the first match is returned, so a title
            // used for this has to be unique in the frame.
            if (commands[i].kind == engine::DrawCommand::Kind::Text && commands[i].text == text)
                return static_cast<int>(i);
        }
        return -1;
    }
    // The balance is held twice, in the static and in the store, and both are set so that they
    // agree whichever one is read.
    void SetCoins(int coins) {
        InitScript::Coins = coins;
        store().SetInt("Coins", coins);
    }
    void SetLives(int lives) {
        InitScript::Lifes = lives;
        store().SetInt("Lifes", lives);
    }
    // The gem shop lies over `below`: drawn after it, shaded from it, and taking the taps that
    // would have reached below's own button.
    void ExpectGemShopOver(const std::string& below, const std::string& belowTitle, const std::string& belowButton) {
        // The asserts leave only this helper when they fail; the calling test goes on with its
        // next line.
        ASSERT_TRUE(IsOpen("CanvasGlobal/GemsShop"));
        ASSERT_TRUE(IsOpen("CanvasGlobal/" + below)) << "the shop that asked stays open";
        EXPECT_GT(DrawnAt("Gem shop"), DrawnAt(belowTitle)) << "the gem shop is drawn over " << below;
        // Needed beside the order check above: a title that is not drawn gives -1, and any drawn
        // gem shop would be greater than that.
        EXPECT_GE(DrawnAt(belowTitle), 0);
        EXPECT_EQ(PopupUnder(PointOf("CanvasGlobal/GemsShop/Image/Close")), "GemsShop");
        const std::string covered = PopupUnder(PointOf("CanvasGlobal/" + below + "/" + belowButton));
        // Either answer will do, because where the covered button lies decides whether the gem
        // shop's panel or the shade around it takes the tap.
        EXPECT_TRUE(covered == "GemsShop" || covered == "Shade")
            << "a tap on " << belowButton << " lands on " << covered;
    }
};

// A level with moves and no tutorial, for the in-level boost row.
constexpr const char* kLevel =
    "MODE 0\nSIZE 6/6\nLIMIT 0/20\nCOLOR LIMIT 5\nSTARS 100/200/300\n"
    "10 10 10 10 10 10\n10 10 10 10 10 10\n10 10 10 10 10 10\n"
    "10 10 10 10 10 10\n10 10 10 10 10 10\n10 10 10 10 10 10\n";

// The first pack costs 30 gems, as the last purchase shows: 40 before, 10 after. With the 10 gems
// set at the start the same tap has to lead to the gem shop instead.
TEST_F(ShopsTest, ABoostWithoutGemsOpensTheGemShopOverTheBoostShopAndClosingReturnsToIt) {
    SetLevelText(5, kLevel);
    PlayLevel(5);
    SetCoins(10);
    // A stock of zero is what makes the tap on the boost open its shop.
    store().SetInt("Bomb", 0);
    Tap("Level/Canvas/Boosts/Bomb");
    ASSERT_TRUE(IsOpen("CanvasGlobal/BoostShop")) << "an empty boost opens its shop";

    Tap("CanvasGlobal/BoostShop/Image/BuyBoost1");
    ExpectGemShopOver("BoostShop", "Boosters", "Image/BuyBoost2");
    EXPECT_EQ(InitScript::Coins, 10) << "nothing is spent";

    // The tap meant for the boost shop's second pack reaches the gem shop: nothing is bought.
    Tap("CanvasGlobal/BoostShop/Image/BuyBoost2");
    EXPECT_EQ(store().GetInt("Bomb", 0), 0);
    EXPECT_TRUE(IsOpen("CanvasGlobal/BoostShop"));

    Tap("CanvasGlobal/GemsShop/Image/Close");
    EXPECT_FALSE(IsOpen("CanvasGlobal/GemsShop"));
    ASSERT_TRUE(IsOpen("CanvasGlobal/BoostShop"));
    // Being open is not enough: the hit test shows that the shade and the gem shop no longer stand
    // between the player and the pack.
    EXPECT_EQ(PopupUnder(PointOf("CanvasGlobal/BoostShop/Image/BuyBoost1")), "BoostShop");
    SetCoins(40);
    Tap("CanvasGlobal/BoostShop/Image/BuyBoost1");
    EXPECT_EQ(store().GetInt("Bomb", 0), 3);
    EXPECT_EQ(InitScript::Coins, 10);
    EXPECT_FALSE(IsOpen("CanvasGlobal/BoostShop"));
}

// Three menus end up stacked here: pre-level, life shop, gem shop. They have to come off one at a
// time, each giving the taps back to the one beneath. A refill takes 12 gems (12 before, 0 after),
// so the 5 at the start are too few.
TEST_F(ShopsTest, ARefillWithoutGemsOpensTheGemShopOverTheLifeShopAndClosingReturnsToIt) {
    SetLives(0);
    SetCoins(5);
    // The pre-level menu is opened directly and not through a map node, so the level it is for is
    // stored by hand first.
    store().SetInt("OpenLevel", 1);
    AnimationManager::Open(Object("CanvasGlobal/MenuPlay"));
    RunSeconds(0.6);
    Tap("CanvasGlobal/MenuPlay/Image/Play");
    ASSERT_TRUE(IsOpen("CanvasGlobal/LiveShop"));
    EXPECT_EQ(PopupUnder(PointOf("CanvasGlobal/LiveShop/Image/BuyLife")), "LiveShop") << "over the pre-level menu";

    Tap("CanvasGlobal/LiveShop/Image/BuyLife");
    ExpectGemShopOver("LiveShop", "Lives", "Image/BuyLife");
    EXPECT_EQ(InitScript::Lifes, 0);

    Tap("CanvasGlobal/GemsShop/Image/Close");
    EXPECT_FALSE(IsOpen("CanvasGlobal/GemsShop"));
    EXPECT_TRUE(IsOpen("CanvasGlobal/MenuPlay"));
    ASSERT_TRUE(IsOpen("CanvasGlobal/LiveShop"));
    SetCoins(12);
    Tap("CanvasGlobal/LiveShop/Image/BuyLife");
    // The refill goes from 0 to the full cap, not up by one life.
    EXPECT_EQ(InitScript::Lifes, InitScript::Instance->CapOfLife);
    EXPECT_EQ(InitScript::Coins, 0);
    EXPECT_FALSE(IsOpen("CanvasGlobal/LiveShop"));
    EXPECT_EQ(PopupUnder(PointOf("CanvasGlobal/MenuPlay/Image/Play")), "MenuPlay");
}

TEST_F(ShopsTest, BoostInformationOpensOverThePreLevelMenuAndTheBoostShop) {
    store().SetInt("OpenLevel", 1);
    AnimationManager::Open(Object("CanvasGlobal/MenuPlay"));
    RunSeconds(0.6);
    Tap("CanvasGlobal/MenuPlay/Image/BoostInfo");
    ASSERT_TRUE(IsOpen("CanvasGlobal/BoostInfo"));
    EXPECT_EQ(PopupUnder(PointOf("CanvasGlobal/BoostInfo/Image/Ok")), "BoostInfo");
    Tap("CanvasGlobal/BoostInfo/Image/Ok");
    EXPECT_FALSE(IsOpen("CanvasGlobal/BoostInfo"));
    EXPECT_TRUE(IsOpen("CanvasGlobal/MenuPlay"));

    SetLevelText(5, kLevel);
    // The menu is still open from the first half and is hidden by hand, so that it does not lie
    // over the level's boost row.
    Object("CanvasGlobal/MenuPlay").SetActive(false);
    PlayLevel(5);
    store().SetInt("Hand", 0);
    Tap("Level/Canvas/Boosts/Hand");
    ASSERT_TRUE(IsOpen("CanvasGlobal/BoostShop"));
    Tap("CanvasGlobal/BoostShop/Image/BoostInfo");
    EXPECT_TRUE(IsOpen("CanvasGlobal/BoostInfo"));
    EXPECT_EQ(PopupUnder(PointOf("CanvasGlobal/BoostInfo/Image/Ok")), "BoostInfo");
}

class GemPacksTest : public ShopsTest {
protected:
    void OpenGemShopFromTheMap() {
        Tap("LevelsMap/MapHud/Counters/GemsPlate/Add");
        ASSERT_TRUE(IsOpen("CanvasGlobal/GemsShop"));
    }
    // The path must name the object that carries the Text itself, such as Buy/Unavailable/Text,
    // since the component is used straight away.
    std::string Label(const std::string& path) { return Object(path).GetComponent<engine::Text>()->text; }
};

TEST_F(GemPacksTest, WithoutAStoreThePacksSaySoAndATapCreditsNothing) {
    SetCoins(7);
    OpenGemShopFromTheMap();
    EXPECT_TRUE(IsOpen("CanvasGlobal/GemsShop/Image/StoreNotice"));
    EXPECT_EQ(Label("CanvasGlobal/GemsShop/Image/StoreNotice"), "Purchases are not available on this device");
    for (int i = 1; i <= 4; ++i) {
        const std::string pack = "CanvasGlobal/GemsShop/Image/Pack" + std::to_string(i);
        EXPECT_TRUE(IsOpen(pack + "/Buy/Unavailable")) << pack;
        EXPECT_EQ(Label(pack + "/Buy/Unavailable/Text"), "Unavailable");
        // The unavailable cover has a price text of its own, which must agree with the one on the
        // normal button.
        EXPECT_EQ(Label(pack + "/Buy/Unavailable/Amount"), Label(pack + "/Buy/Price")) << "the price still shows";
    }
    EXPECT_EQ(Label("CanvasGlobal/GemsShop/Image/Pack1/Buy/Price"), "$0.99");

    Tap("CanvasGlobal/GemsShop/Image/Pack2/Buy");
    // Together with the wait inside Tap this gives 1.6 seconds, so a close or a credit that comes
    // late would still be caught.
    RunSeconds(1);
    EXPECT_TRUE(IsOpen("CanvasGlobal/GemsShop")) << "the shop does not close as if something happened";
    EXPECT_FALSE(IsOpen("CanvasGlobal/StoreConfirm"));
    EXPECT_EQ(InitScript::Coins, 7);
    // No purchase may be left pending either, as its gems could be credited later.
    EXPECT_EQ(InitScript::waitedPurchaseGems, 0);
    EXPECT_TRUE(engine::Log::Contains("Pack2: purchases are not available on this device"));
}

TEST_F(GemPacksTest, TheSandboxStoreAsksAndCreditsTheChosenPack) {
    // The fixture's scene has no store, so it is loaded again with one; the balance is set
    // afterwards, on the new scene.
    LoadGameScene({.sandboxStore = true});
    SetCoins(7);
    OpenGemShopFromTheMap();
    EXPECT_FALSE(IsOpen("CanvasGlobal/GemsShop/Image/StoreNotice"));
    EXPECT_FALSE(IsOpen("CanvasGlobal/GemsShop/Image/Pack2/Buy/Unavailable"));
    EXPECT_EQ(Label("CanvasGlobal/GemsShop/Image/Pack2/Buy/Price"), "$4.99");

    Tap("CanvasGlobal/GemsShop/Image/Pack2/Buy");
    EXPECT_FALSE(IsOpen("CanvasGlobal/GemsShop"));
    ASSERT_TRUE(IsOpen("CanvasGlobal/StoreConfirm"));
    EXPECT_EQ(Label("CanvasGlobal/StoreConfirm/Image/Text"), "300 gems for $4.99?");
    EXPECT_EQ(InitScript::Coins, 7) << "nothing before the confirmation";
    Tap("CanvasGlobal/StoreConfirm/Image/Confirm");
    EXPECT_FALSE(IsOpen("CanvasGlobal/StoreConfirm"));
    // 7 gems plus the 300 of the pack, in the static and in the store alike.
    EXPECT_EQ(InitScript::Coins, 307);
    EXPECT_EQ(store().GetInt("Coins", 0), 307);

    // Cancelling credits nothing.
    OpenGemShopFromTheMap();
    // The balance must stay at 307 through a second purchase that is started and then cancelled.
    Tap("CanvasGlobal/GemsShop/Image/Pack1/Buy");
    Tap("CanvasGlobal/StoreConfirm/Image/Cancel");
    EXPECT_FALSE(IsOpen("CanvasGlobal/StoreConfirm"));
    EXPECT_EQ(InitScript::Coins, 307);
}

}  // namespace
