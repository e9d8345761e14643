#pragma once
// The smallest object trees the shop components need: the names and labels they look up and
// nothing of the menus' look. Tests and headless tools build them under a "CanvasGlobal".
#include "engine/core/game_object.h"

namespace game {

class BoostShop;
class LifeShop;

struct ShopMenus {
    engine::GameObject* gemsShop = nullptr;   // "GemsShop": Image/Pack1..4 with Count and Buy/Price
    engine::GameObject* liveShop = nullptr;   // "LiveShop": LifeShop, Image/BuyLife/Price
    engine::GameObject* boostShop = nullptr;  // "BoostShop": BoostShop, Image/Icon, Image/Description,
                                              //   Image/BuyBoost1..3 with Count and Price
    LifeShop* lifeShop = nullptr;
    BoostShop* boostShopComponent = nullptr;
};

// Builds the three shop menus, switched off, under canvasGlobal.
ShopMenus BuildShopMenus(engine::GameObject& canvasGlobal);

}  // namespace game
