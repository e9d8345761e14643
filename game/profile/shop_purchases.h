#pragma once
// The purchase operations behind the shop menus' buttons. The menus' controller calls them
// with the pressed button and its own menu object; amounts are read back from the button's
// "Price" and "Count" labels, so the label text is what is charged. Every purchase that lacks
// gems opens the gem shop and leaves the originating shop open.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/profile/boost_type.h"
#include "game/profile/shop_products.h"

namespace engine {
class GameObject;
}

namespace game::shop {

// "click"; opens "CanvasGlobal/GemsShop".
void BuyGems();
// Every gem payment: with at least price gems spends them (SpendCoins plays "cash") and
// answers true; with fewer opens the gem shop (BuyGems), spends nothing and answers false.
// The failed offer and the last-chance menu pay through it too.
bool PayOrOpenGemShop(int price);
// "click"; opens "CanvasGlobal/LiveShop" only while lives are missing.
void BuyLifeShop();
// A gem pack ("Pack1" to "Pack4") was chosen: records its gems as waitedPurchaseGems, hands
// the payment to the purchase service (success credits it) and closes menu. Without a
// purchase service nothing is recorded and the shop stays open.
void Buy(engine::GameObject& pack, engine::GameObject& menu);
// The refill button "Image/BuyLife": pays its "Price" and refills lives, or opens the gem shop.
void BuyLife(engine::GameObject& button, engine::GameObject& menu);
// Pays price and sets the boost's stock to count, or opens the gem shop.
void BuyBoost(BoostType boostType, int price, int count, engine::GameObject& menu);
// Writes the gem products into "Image/Pack<i>/Count" and "Image/Pack<i>/Buy/Price" ("$0.99");
// without a purchase service shows "Image/Pack<i>/Buy/Unavailable" and "Image/StoreNotice".
void FillGemsShop(engine::GameObject& menu, const std::vector<GemProduct>& products);
// A pack's price as its label shows it: the currency sign and two decimals.
std::string FormatPrice(float price);
// The amount in a pack's "Buy/Price" label, after its currency sign; nullopt when it has none.
std::optional<float> PackPrice(engine::GameObject& pack);

// [SECTION] labels
// The whole number in the Text at path under object, with the given texts removed first
// ("x" for boost counts, "x " for gem packs); nullopt (and a log line naming the label) when
// the label is missing or holds anything else.
std::optional<int> LabelInt(engine::GameObject& object, std::string_view path, std::string_view remove = "");
// Sets the Text at path under object; false when there is none.
bool SetLabel(engine::GameObject& object, std::string_view path, const std::string& text);
std::optional<std::string> LabelText(engine::GameObject& object, std::string_view path);

}  // namespace game::shop
