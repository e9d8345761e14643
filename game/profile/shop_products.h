#pragma once
// The designer-set offers of the shops.
#include <string>
#include <vector>

namespace game {

// One gem pack of the gem shop.
struct GemProduct {
    int count = 0;    // gems in the pack
    float price = 0;  // shown on the pack as a decimal number
};

// The three packs of one boost kind in the boost shop.
struct BoostProduct {
    std::string icon;  // the boost's sprite
    std::string description;
    std::vector<int> count;      // boosts in packs 1, 2 and 3
    std::vector<int> GemPrices;  // gem price of packs 1, 2 and 3
};

}  // namespace game
