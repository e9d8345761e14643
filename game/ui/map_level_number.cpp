/*
 * Reads level numbers out of object names, for the label here and for other map node parts; a name
 * that does not fit yields no number rather than 0.
 */
#include "game/ui/map_level_number.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"

namespace game {

std::optional<int> LevelNumberOfName(std::string_view name) {
    constexpr std::string_view prefix = "Level";
    if (!name.starts_with(prefix)) return std::nullopt;
    std::string_view digits = name.substr(prefix.size());
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Parsing must use up the whole rest of the name: "Level27b" stops at the b and is refused, as
    // are a bare "Level" and a number too large for int.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<int> LevelNumberOfAncestor(const engine::GameObject& object, int generations) {
    const engine::Transform* t = &object.transform;
    // Climbing past the root leaves t null, which gives no number.
    for (int i = 0; i < generations && t; ++i) t = t->parent();
    if (!t) return std::nullopt;
    return LevelNumberOfName(t->gameObject().name);
}

void MapLevelNumber::Start() {
    std::optional<int> number = LevelNumberOfAncestor(gameObject(), 2);
    auto* label = GetComponent<engine::Text>();
    if (number && label) label->text = fmt::format("{}", *number);
}

}  // namespace game
