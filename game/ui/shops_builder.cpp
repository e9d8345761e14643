// The three shops of "CanvasGlobal": gems, lives and boosts. The purchase rules are the
// profile's; these are the menus the player sees, with the labels those rules read back.
#include <fmt/format.h>

#include "engine/ui/widgets.h"
#include "game/profile/boost_shop.h"
#include "game/profile/init_script.h"
#include "game/profile/life_shop.h"
#include "game/profile/purchase_service.h"
#include "game/profile/shop_purchases.h"
#include "game/ui/animation_manager.h"
#include "game/ui/bound_label.h"
#include "game/ui/counter.h"
#include "game/ui/menu_builders.h"
#include "game/ui/menu_motion.h"
#include "game/widgets/ui_widgets.h"

namespace game::ui {
namespace {

using engine::GameObject;

// Gives a menu its show animation and its manager. The animator is added first because the manager
// keeps a pointer to it.
AnimationManager& Controller(GameObject& menu) {
    auto& animator = AddMenuAnimator(menu, ShowClip());
    auto& controller = menu.AddComponent<AnimationManager>();
    controller.anim = &animator;
    return controller;
}

// Sits 40 in from the right edge and 30 below the top, so a 660 by 900 panel puts it at (290,
// 420). The callback holds a handle and does nothing once the manager is gone.
void CloseButton(GameObject& panel, engine::Vec2 size, const engine::Ref<AnimationManager>& self) {
    RoundButton(
        panel, "Close", "Sprites/ui/icon_close", {size.x / 2 - 40, size.y / 2 - 30},
        [self] {
            if (self) self->CloseMenu();
        },
        100);
}

// The player's balance of gems or lives at the top of a shop, so they see what they have.
void Balance(GameObject& panel, const char* counter, const char* icon, float y) {
    auto& plate = Plate(panel, "Balance", engine::Color::Rgb(92, 56, 30), {0, y}, {260, 76}, 38);
    Picture(plate, "Icon", icon, {-80, 2}, {64, 64});
    // The label starts empty and carries a Counter_; the caller's string, "Coins" or "Lifes",
    // becomes the object's name.
    Label(plate, counter, "", {30, 2}, 40, {160, 60}).AddComponent<Counter_>();
}

// A price tag inside a buy button: a gem and the number in "Price".
void PriceTag(GameObject& button, const std::string& price) {
    // The button must come from PillButton, which creates the "Text" child: the result of Find is
    // used without a null test. The caption is hidden so that it does not overlap the gem and the
    // number.
    button.transform.Find("Text")->gameObject().SetActive(false);
    Picture(button, "Gem", "Sprites/ui/icon_gem", {-50, 4}, {56, 56});
    Label(button, "Price", price, {22, 6}, 40, {110, 60});
}

// Builds the gem shop with four pack rows and leaves it hidden. Counts and prices stay empty here,
// and the store notice, the video button and the "Unavailable" plates start switched off, so
// showing them is a separate step from opening the menu.
void BuildGemsShop(GameObject& canvas) {
    auto& menu = FreshMenu(canvas, "GemsShop");
    auto& c = Controller(menu);
    auto self = c.Self<AnimationManager>();
    const engine::Vec2 size{660, 900};
    auto& panel = PopupPanel(menu, "Gem shop", size);
    CloseButton(panel, size, self);
    Balance(panel, "Coins", "Sprites/ui/icon_gem", 320);
    for (int i = 1; i <= 4; ++i) {
        // Rows fall at 205, 63, -79 and -221; with plates 132 high, the step of 142 leaves a gap
        // of 10.
        const float y = 205 - 142.0f * (i - 1);
        auto& pack = Plate(panel, fmt::format("Pack{}", i), engine::Color::Rgb(250, 231, 196), {0, y}, {560, 132}, 30);
        Picture(pack, "Art", fmt::format("Sprites/ui/gem_pack_{}", i), {-200, 0}, {120, 120});
        auto& count = Label(pack, "Count", "", {-40, 4}, 46, {160, 60});
        count.GetComponent<engine::Text>()->alignment = engine::TextAlign::Left;
        count.transform.localPosition.x = -50;
        // Buy receives the whole pack, not just the button, so the callback needs a handle to the
        // pack as well as one to the manager.
        engine::Ref<GameObject> packRef = pack.ref();
        auto& buy = PillButton(pack, "Buy", "", {170, 0},
                               [self, packRef] {
                                   if (self && packRef) self->Buy(*packRef);
                               },
                               "Sprites/ui/button_green", {200, 100});
        // The "Price" label takes the caption's place in the middle of the button.
        buy.transform.Find("Text")->gameObject().SetActive(false);
        Label(buy, "Price", "", {0, 6}, 38, {160, 56});
        // Without a way to pay, the button says so over its price; a tap still lands on it.
        auto& unavailable = Plate(buy, "Unavailable", engine::Color::Rgb(120, 112, 100), {0, 0}, {200, 100}, 50);
        // The price is still empty at this point, so the label gets a function that looks it up
        // instead of a copied string. The path starts at the pack: renaming "Buy" or "Price" would
        // break the lookup and leave the amount blank.
        Label(unavailable, "Amount", "", {0, 18}, 30, {150, 40}).AddComponent<BoundLabel>().text = [packRef] {
            if (!packRef) return std::string();
            return shop::LabelText(*packRef, "Buy/Price").value_or("");
        };
        Label(unavailable, "Text", "Unavailable", {0, -20}, 26, {170, 36});
        unavailable.SetActive(false);
    }
    auto& notice = Ink(panel, "StoreNotice", "Purchases are not available on this device", {0, -318}, 28, {520, 40});
    Ink(notice, "Hint", "Win levels with stars to earn gems", {0, -44}, 26, {480, 38});
    notice.SetActive(false);
    auto& video = PillButton(panel, "Video", "Free gems", {0, -370},
                             [self] {
                                 if (self) self->ShowAds();
                             },
                             "Sprites/ui/button_yellow", {300, 96});
    video.SetActive(false);
    menu.SetActive(false);
}

// The sandbox store's question before it credits a pack: a stand-in for a real store's
// payment sheet, installed only with --sandbox-store.
void BuildStoreConfirm(GameObject& canvas) {
    auto& menu = FreshMenu(canvas, "StoreConfirm");
    auto& c = Controller(menu);
    auto self = c.Self<AnimationManager>();
    const engine::Vec2 size{600, 560};
    auto& panel = PopupPanel(menu, "Test store", size);
    Ink(panel, "Text", "", {0, 110}, 36, {500, 56});
    Ink(panel, "Note", "No money is taken", {0, 50}, 28, {500, 44});
    // The sandbox store keeps the callback set below, possibly longer than this menu exists, so it
    // captures a handle to the menu.
    engine::Ref<GameObject> menuRef = menu.ref();
    // Both buttons close the dialog before they answer the store. The store is looked up at the
    // tap, not captured, so a tap without one only closes the dialog.
    PillButton(panel, "Confirm", "Buy", {0, -60},
               [self] {
                   if (self) self->CloseMenu();
                   if (SandboxPurchaseService* sandbox = SandboxPurchases()) sandbox->Confirm();
               },
               "Sprites/ui/button_green", {320, 110});
    PillButton(panel, "Cancel", "Cancel", {0, -190},
               [self] {
                   if (self) self->CloseMenu();
                   if (SandboxPurchaseService* sandbox = SandboxPurchases()) sandbox->Cancel();
               },
               "Sprites/ui/button_red", {320, 110});
    menu.SetActive(false);
    // The hook is set only if the sandbox store already exists, so the store has to be installed
    // before the shops are built. Otherwise the dialog is built but not connected.
    if (SandboxPurchaseService* sandbox = SandboxPurchases()) {
        sandbox->showConfirmation = [menuRef](const PurchaseRequest& request) {
            if (!menuRef) return;
            // PopupPanel names its panel "Image", hence the path. The question is written before
            // the menu opens, so the text of an earlier request is not shown; a request for 300
            // gems starts with "300 gems for".
            SetText(*menuRef, "Image/Text",
                    fmt::format("{} gems for {}?", request.gems, shop::FormatPrice(request.price)));
            AnimationManager::Open(*menuRef);
        };
    }
}

// Builds the life shop, hidden, around a single purchase that refills all lives. LifeShop sits on
// the menu object itself, next to the AnimationManager that the buttons call.
void BuildLiveShop(GameObject& canvas) {
    auto& menu = FreshMenu(canvas, "LiveShop");
    auto& c = Controller(menu);
    auto self = c.Self<AnimationManager>();
    menu.AddComponent<LifeShop>();
    const engine::Vec2 size{640, 760};
    auto& panel = PopupPanel(menu, "Lives", size);
    CloseButton(panel, size, self);
    Balance(panel, "Lifes", "Sprites/ui/icon_heart", 260);
    Picture(panel, "Art", "Sprites/ui/life_shop_art", {0, 90}, {230, 230});
    Ink(panel, "Text", "Refill all your lives", {0, -60}, 36, {520, 56});
    // The callback needs a handle to the button it belongs to, so the button is created with an
    // empty handler and the listener is added once it exists.
    auto& buy = PillButton(panel, "BuyLife", "", {0, -175}, {}, "Sprites/ui/button_green", {320, 120});
    engine::Ref<GameObject> buyRef = buy.ref();
    buy.GetComponent<engine::Button>()->AddListener([self, buyRef] {
        if (self && buyRef) self->BuyLife(*buyRef);
    });
    // Added after the button, whose caption it hides. BuyLife receives this button, and with it
    // the "Price" child that starts at 12.
    PriceTag(buy, "12");
    auto& video = PillButton(panel, "Video", "Free life", {0, -285},
                             [self] {
                                 if (self) self->ShowAds();
                             },
                             "Sprites/ui/button_yellow", {300, 96});
    video.SetActive(false);
    menu.SetActive(false);
}

// Makes one product for each BoostType value below None, placed at the index equal to that value.
// This relies on None coming after the real boosts. A new boost also needs its own set call, or
// its slot keeps an empty icon and description.
std::vector<BoostProduct> DefaultBoostProducts() {
    std::vector<BoostProduct> products(static_cast<size_t>(BoostType::None));
    auto set = [&](BoostType t, const char* description) {
        BoostProduct& p = products[static_cast<size_t>(t)];
        p.icon = fmt::format("Sprites/ui/boost_{}", BoostName(t));
        p.description = description;
        // Counts and prices are parallel lists: 3 cost 30 gems, 5 cost 45 and 10 cost 80. Their
        // three entries match the three buy buttons of the boost shop.
        p.count = {3, 5, 10};
        p.GemPrices = {30, 45, 80};
    };
    set(BoostType::ExtraMoves, "Five more moves");
    set(BoostType::Packages, "Start with baskets");
    set(BoostType::Stripes, "Start with stripes");
    set(BoostType::ExtraTime, "More seconds");
    set(BoostType::Bomb, "Blast any piece");
    set(BoostType::Colorful_bomb, "Start with a star-fruit");
    set(BoostType::Hand, "Swap any two pieces");
    set(BoostType::Random_color, "Recolour a 3x3 patch");
    return products;
}

// Builds one menu that serves all boosts. BoostShop holds the products and gets pointers to the
// icon and the description, so both can change with the chosen boost while the layout stays.
void BuildBoostShop(GameObject& canvas) {
    auto& menu = FreshMenu(canvas, "BoostShop");
    auto& c = Controller(menu);
    auto self = c.Self<AnimationManager>();
    auto& shop = menu.AddComponent<BoostShop>();
    shop.boostProducts = DefaultBoostProducts();
    const engine::Vec2 size{640, 900};
    auto& panel = PopupPanel(menu, "Boosters", size);
    CloseButton(panel, size, self);
    Balance(panel, "Coins", "Sprites/ui/icon_gem", 330);
    // The bomb is only the starting picture; the shop receives this image just below.
    auto& icon = Picture(panel, "Icon", "Sprites/ui/boost_Bomb", {0, 180}, {170, 170});
    RoundButton(
        panel, "BoostInfo", "Sprites/ui/icon_info", {200, 180},
        [self] {
            if (self) self->ShowInfo();
        },
        96);
    shop.icon = icon.GetComponent<engine::Image>();
    shop.description = Ink(panel, "Description", "", {0, 60}, 36, {540, 56}).GetComponent<engine::Text>();
    // The buy buttons call the shop directly, while closing and the info button go through the
    // AnimationManager.
    engine::Ref<BoostShop> shopRef = shop.Self<BoostShop>();
    for (int i = 1; i <= 3; ++i) {
        // Rows fall at -60, -180 and -300, with 16 between buttons 104 high.
        const float y = -60 - 120.0f * (i - 1);
        auto& button = PillButton(panel, fmt::format("BuyBoost{}", i), "", {0, y}, {}, "Sprites/ui/button_green",
                                  {440, 104});
        engine::Ref<GameObject> buttonRef = button.ref();
        // BuyBoost gets the tapped button, whose "Count" and "Price" children belong to that one
        // offer.
        button.GetComponent<engine::Button>()->AddListener([shopRef, buttonRef] {
            if (shopRef && buttonRef) shopRef->BuyBoost(*buttonRef);
        });
        button.transform.Find("Text")->gameObject().SetActive(false);
        Label(button, "Count", "", {-110, 6}, 40, {140, 60});
        Picture(button, "Gem", "Sprites/ui/icon_gem", {50, 4}, {56, 56});
        Label(button, "Price", "", {130, 6}, 40, {120, 60});
    }
    menu.SetActive(false);
}

}  // namespace

// Each builder leaves its menu inactive, so nothing appears until a menu is opened.
void BuildShops(GameObject& canvasGlobal) {
    BuildGemsShop(canvasGlobal);
    BuildLiveShop(canvasGlobal);
    BuildBoostShop(canvasGlobal);
    BuildStoreConfirm(canvasGlobal);
}

}  // namespace game::ui
