#pragma once
// BoostShop: the menu "BoostShop", offering three packs of the one boost whose stock ran out.
#include <vector>

#include "engine/core/component.h"
#include "game/profile/boost_type.h"
#include "game/profile/shop_products.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class BoostShop : public engine::Component {
public:
    engine::Image* icon = nullptr;
    engine::Text* description = nullptr;
    BoostType boostType = BoostType::None;
    std::vector<BoostProduct> boostProducts;  // indexed by the BoostType value

    // Opens the shop for boost t and fills "Image/BuyBoost<i>/Count" ("x3") and ".../Price".
    // A boost without a product entry opens the shop unfilled (and logs).
    void SetBoost(BoostType t);
    // A pack button "Image/BuyBoost<i>": buys what its labels say.
    void BuyBoost(engine::GameObject& button);
};

}  // namespace game
