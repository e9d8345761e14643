#pragma once
// LifeShop: the life refill offer on the menu "LiveShop". Showing the menu writes the refill
// price into its button's label, which the purchase then reads back.
#include "engine/core/component.h"

namespace game {

class LifeShop : public engine::Component {
public:
    int CostIfRefill = 12;

    // The refill button "Image/BuyLife" was pressed.
    void BuyLife();

protected:
    void OnEnable() override;
};

}  // namespace game
