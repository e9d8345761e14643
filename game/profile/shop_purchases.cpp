/*
 * Turns presses on the shop menus' buttons into payments. The gem count of a pack and the price of
 * a life refill come from labels under the pressed object, and text that is not a whole number
 * stops the purchase. Lives and boosts are paid in gems through PayOrOpenGemShop, and are granted
 * only when it answers true. Gem packs go to the installed purchase service instead, whose answer
 * may come long after Buy has returned.
 */
#include "game/profile/shop_purchases.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/text_space.h"
#include "engine/ui/widgets.h"
#include "game/profile/init_script.h"
#include "game/profile/profile_hooks.h"
#include "game/profile/purchase_service.h"

namespace game::shop {

namespace {

// Null both when the path leads nowhere and when the object there has no Text, so callers need
// only one check.
engine::Text* FindLabel(engine::GameObject& object, std::string_view path) {
    engine::Transform* t = object.transform.Find(path);
    return t != nullptr ? t->gameObject().GetComponent<engine::Text>() : nullptr;
}

std::string RemoveAll(std::string text, std::string_view what) {
    // An empty pattern is found at every position and erases nothing, so the loop below would
    // never end.
    if (what.empty()) return text;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
    return text;
}

}  // namespace

std::optional<std::string> LabelText(engine::GameObject& object, std::string_view path) {
    engine::Text* label = FindLabel(object, path);
    if (label == nullptr) return std::nullopt;
    return label->text;
}

bool SetLabel(engine::GameObject& object, std::string_view path, const std::string& text) {
    engine::Text* label = FindLabel(object, path);
    if (label == nullptr) return false;
    label->text = text;
    return true;
}

std::optional<int> LabelInt(engine::GameObject& object, std::string_view path, std::string_view remove) {
    engine::Text* label = FindLabel(object, path);
    if (label == nullptr) {
        engine::Log::Warning("Shop button {} has no label {}; purchase stopped", object.name, path);
        return std::nullopt;
    }
    const std::string cleaned = RemoveAll(label->text, remove);
    // "x 12" with "x " removed leaves "12"; trimming drops spaces around the number that the
    // removal did not cover.
    const std::string_view digits = engine::TrimSpace(cleaned);
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character that cannot continue the number, so "12a" would pass
    // as 12 without the comparison of end. A number too large for int sets error and is refused as
    // well.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        engine::Log::Warning("Shop label {}/{} reads \"{}\", not a whole number; purchase stopped", object.name, path,
                             label->text);
        return std::nullopt;
    }
    return value;
}

void BuyGems() {
    PlaySound("click");
    if (engine::GameObject* gemsShop = GlobalMenu("GemsShop")) OpenMenu(*gemsShop);
}

bool PayOrOpenGemShop(int price) {
    InitScript* profile = InitScript::Instance;
    // False here means only that nothing was paid; the gem shop has not been opened.
    if (profile == nullptr) return false;
    // A balance exactly equal to the price buys.
    if (InitScript::Coins < price) {
        BuyGems();
        return false;
    }
    profile->SpendCoins(price);
    return true;
}

void BuyLifeShop() {
    PlaySound("click");
    InitScript* profile = InitScript::Instance;
    // At the cap there is nothing to refill, so the press makes its sound and no more.
    if (profile == nullptr || InitScript::Lifes >= profile->CapOfLife) return;
    if (engine::GameObject* lifeShop = GlobalMenu("LiveShop")) OpenMenu(*lifeShop);
}

std::optional<float> PackPrice(engine::GameObject& pack) {
    std::optional<std::string> text = LabelText(pack, "Buy/Price");
    if (!text) return std::nullopt;
    // The amount follows the currency sign: "$0.99".
    const size_t digits = text->find_first_of("0123456789");
    if (digits == std::string::npos) return std::nullopt;
    char* end = nullptr;
    // Reading starts at the first digit and ends where the number does, so in the default C locale
    // "$4.99 each" gives 4.99.
    const float price = std::strtof(text->c_str() + digits, &end);
    if (end == text->c_str() + digits) return std::nullopt;
    return price;
}

void Buy(engine::GameObject& pack, engine::GameObject& menu) {
    PlaySound("click");
    const std::string& name = pack.name;
    // An object with any other name starts no payment and only has the menu closed.
    if (name == "Pack1" || name == "Pack2" || name == "Pack3" || name == "Pack4") {
        PurchaseService* store = Purchases();
        if (store == nullptr) {
            // The shop stays open: its buttons already say why nothing happens.
            engine::Log::Info("{}: purchases are not available on this device", name);
            return;
        }
        std::optional<int> gems = LabelInt(pack, "Count", "x ");
        if (!gems) return;
        // Recorded before the payment starts, because a service may call the completion while
        // still inside Purchase.
        InitScript::waitedPurchaseGems = *gems;
        PurchaseRequest request{name, *gems, PackPrice(pack).value_or(0)};
        // The completion captures nothing, so it does not depend on the pack or menu still
        // existing when the answer comes. The profile is looked up again then, as it may be gone.
        store->Purchase(request, [](PurchaseResult result) {
            // The pack credited is whatever was chosen last: a later choice overwrote it.
            if (result == PurchaseResult::Succeeded && InitScript::Instance != nullptr) {
                InitScript::Instance->PurchaseSucceded();
            }
        });
    }
    CloseMenu(menu);
}

void BuyLife(engine::GameObject& button, engine::GameObject& menu) {
    PlaySound("click");
    InitScript* profile = InitScript::Instance;
    std::optional<int> price = LabelInt(button, "Price");
    // PayOrOpenGemShop must stay last: it spends the gems, so the profile and the price have to be
    // known good before it runs.
    if (profile == nullptr || !price || !PayOrOpenGemShop(*price)) return;
    profile->RestoreLifes();
    CloseMenu(menu);
}

void BuyBoost(BoostType boostType, int price, int count, engine::GameObject& menu) {
    PlaySound("click");
    InitScript* profile = InitScript::Instance;
    if (profile == nullptr || !PayOrOpenGemShop(price)) return;
    profile->BuyBoost(boostType, price, count);
    CloseMenu(menu);
}

void FillGemsShop(engine::GameObject& menu, const std::vector<GemProduct>& products) {
    const bool canPay = Purchases() != nullptr;
    // Ends after four packs or with a shorter list; packs beyond the list keep the text they had.
    for (size_t i = 0; i < 4 && i < products.size(); ++i) {
        const std::string pack = fmt::format("Image/Pack{}", i + 1);
        SetLabel(menu, pack + "/Count", fmt::format("{}", products[i].count));
        SetLabel(menu, pack + "/Buy/Price", FormatPrice(products[i].price));
        // Set in both directions, so filling the shop again after a service is installed hides the
        // mark.
        if (engine::Transform* mark = menu.transform.Find(pack + "/Buy/Unavailable"))
            mark->gameObject().SetActive(!canPay);
    }
    if (engine::Transform* notice = menu.transform.Find("Image/StoreNotice")) notice->gameObject().SetActive(!canPay);
}

// A price of 5 becomes "$5.00", the form PackPrice reads back.
std::string FormatPrice(float price) { return fmt::format("${:.2f}", price); }

}  // namespace game::shop
