/*
 * Shows the refill price each time the menu is enabled and hands the pressed button to the shared
 * purchase code; without that button nothing happens.
 */
#include "game/profile/life_shop.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "game/profile/shop_purchases.h"

namespace game {

void LifeShop::OnEnable() { shop::SetLabel(gameObject(), "Image/BuyLife/Price", fmt::format("{}", CostIfRefill)); }

void LifeShop::BuyLife() {
    if (engine::Transform* button = gameObject().transform.Find("Image/BuyLife")) {
        shop::BuyLife(button->gameObject(), gameObject());
    }
}

}  // namespace game
