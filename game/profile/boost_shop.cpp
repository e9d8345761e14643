/*
 * Turns one product entry into button labels and later buys what those labels say. SetBoost has to
 * run first: it stores the boost that BuyBoost passes on and writes the texts BuyBoost reads.
 */
#include "game/profile/boost_shop.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/widgets.h"
#include "game/profile/profile_hooks.h"
#include "game/profile/shop_purchases.h"

namespace game {

void BoostShop::SetBoost(BoostType t) {
    boostType = t;
    OpenMenu(gameObject());
    const auto index = static_cast<size_t>(t);
    if (t == BoostType::None || index >= boostProducts.size()) {
        engine::Log::Warning("BoostShop has no product for boost {}", static_cast<int>(t));
        return;
    }
    const BoostProduct& product = boostProducts[index];
    if (icon != nullptr) icon->sprite = product.icon;
    if (description != nullptr) description->text = product.description;
    // The shortest list ends the loop: with three counts and two prices only BuyBoost1 and
    // BuyBoost2 are filled.
    for (size_t i = 0; i < 3 && i < product.count.size() && i < product.GemPrices.size(); ++i) {
        const std::string button = fmt::format("Image/BuyBoost{}", i + 1);
        shop::SetLabel(gameObject(), button + "/Count", fmt::format("x{}", product.count[i]));
        shop::SetLabel(gameObject(), button + "/Price", fmt::format("{}", product.GemPrices[i]));
    }
}

void BoostShop::BuyBoost(engine::GameObject& button) {
    std::optional<int> count = shop::LabelInt(button, "Count", "x");
    std::optional<int> price = shop::LabelInt(button, "Price");
    // A label that yields no number stops the purchase before anything is paid.
    if (!count || !price) return;
    shop::BuyBoost(boostType, *price, *count, gameObject());
}

}  // namespace game
