#pragma once
// What the menus and the HUD ask of parts of the game that live elsewhere and may not exist
// in every scene or test: the shop's gem offers (built in until a store supplies its own).
// Every hook starts as a harmless stand-in.
#include <functional>
#include <string>
#include <vector>

#include "game/profile/shop_products.h"

namespace game::ui {

struct UiHooks {
    // The four gem packs of the gem shop, cheapest first.
    std::function<std::vector<GemProduct>()> gemsProducts = [] {
        return std::vector<GemProduct>{{50, 0.99f}, {300, 4.99f}, {700, 9.99f}, {1600, 19.99f}};
    };

    // Designer-set goal texts by goal kind: score ("%n" stands for the one-star score),
    // blocks, ingredients, collection. Until the goal panel owns them they live here.
    std::vector<std::string> targetDiscriptions = {"Score %n points", "Clear every turf block", "Bring the treats down",
                                                   "Collect the fruit"};
    // Goal pictures: entry 0 none, 1 and 2 the ingredients, 3 to 8 the fruit colours 0 to 5.
    std::vector<std::string> ingrediendSprites = {"",
                                                  "Sprites/pieces/ingredient_1",
                                                  "Sprites/pieces/ingredient_2",
                                                  "Sprites/pieces/fruit_0",
                                                  "Sprites/pieces/fruit_1",
                                                  "Sprites/pieces/fruit_2",
                                                  "Sprites/pieces/fruit_3",
                                                  "Sprites/pieces/fruit_4",
                                                  "Sprites/pieces/fruit_5"};
};

// The one set of hooks of the running game; scenes fill it, tests replace it.
UiHooks& Hooks();
void ResetUiHooks();

}  // namespace game::ui
