/*
 * Builds the gem, life and boost shops as bare object trees. Each menu root is created switched
 * off, its named children are hung below it, and the life and boost menus then receive their shop
 * component. The names are a contract with the shop code, which finds labels by path, such as
 * "Buy/Price" under a pack; a renamed object would simply not be found.
 */
#include "game/profile/shop_test_ui.h"

#include <fmt/format.h>

#include "engine/ui/widgets.h"
#include "game/profile/boost_shop.h"
#include "game/profile/life_shop.h"

namespace game {

namespace {

engine::GameObject& Label(const char* name, engine::GameObject& parent) {
    engine::GameObject& label = engine::GameObject::Create(name, &parent);
    label.AddComponent<engine::Text>();
    return label;
}

engine::GameObject& Menu(const char* name, engine::GameObject& canvas) {
    engine::GameObject& menu = engine::GameObject::Create(name, &canvas);
    // Done before children or components are added, so the menu is put together while inactive.
    menu.SetActive(false);
    return menu;
}

}  // namespace

ShopMenus BuildShopMenus(engine::GameObject& canvasGlobal) {
    ShopMenus menus;

    menus.gemsShop = &Menu("GemsShop", canvasGlobal);
    engine::GameObject& gemsImage = engine::GameObject::Create("Image", menus.gemsShop);
    // Numbered from 1 to 4 to match the names Buy accepts and the paths FillGemsShop writes to.
    for (int i = 1; i <= 4; ++i) {
        engine::GameObject& pack = engine::GameObject::Create(fmt::format("Pack{}", i), &gemsImage);
        Label("Count", pack);
        engine::GameObject& buy = engine::GameObject::Create("Buy", &pack);
        buy.AddComponent<engine::Button>();
        Label("Price", buy);
    }

    menus.liveShop = &Menu("LiveShop", canvasGlobal);
    engine::GameObject& lifeImage = engine::GameObject::Create("Image", menus.liveShop);
    engine::GameObject& buyLife = engine::GameObject::Create("BuyLife", &lifeImage);
    buyLife.AddComponent<engine::Button>();
    // No text is set here. BuyLife needs a whole number in this label, so a test has to write one
    // before it can buy.
    Label("Price", buyLife);
    menus.lifeShop = &menus.liveShop->AddComponent<LifeShop>();

    menus.boostShop = &Menu("BoostShop", canvasGlobal);
    engine::GameObject& boostImage = engine::GameObject::Create("Image", menus.boostShop);
    engine::GameObject& icon = engine::GameObject::Create("Icon", &boostImage);
    engine::GameObject& description = Label("Description", boostImage);
    for (int i = 1; i <= 3; ++i) {
        engine::GameObject& button = engine::GameObject::Create(fmt::format("BuyBoost{}", i), &boostImage);
        button.AddComponent<engine::Button>();
        Label("Count", button);
        Label("Price", button);
    }
    menus.boostShopComponent = &menus.boostShop->AddComponent<BoostShop>();
    menus.boostShopComponent->icon = &icon.AddComponent<engine::Image>();
    // Label gave this object its Text, so the lookup finds one.
    menus.boostShopComponent->description = description.GetComponent<engine::Text>();
    return menus;
}

}  // namespace game
