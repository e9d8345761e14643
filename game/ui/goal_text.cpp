/*
 * Builds the goal and limit wording and picks the goal picture from the LevelManager passed in and
 * the lists in Hooks(), keeping no state of its own.
 */
#include "game/ui/goal_text.h"

#include <fmt/format.h>

#include "game/core/level_manager.h"
#include "game/ui/ui_hooks.h"

namespace game::ui {

std::string LimitText(const LevelManager& lm) {
    // 65 seconds become "1:05 to play": only the seconds are padded.
    if (lm.limitType == LIMIT::TIME) return fmt::format("{}:{:02} to play", lm.Limit / 60, lm.Limit % 60);
    return fmt::format("{} {}", lm.Limit, lm.Limit == 1 ? "move" : "moves");
}

std::string GoalSprite(const LevelManager& lm, int slot) {
    const auto& sprites = Hooks().ingrediendSprites;
    const auto s = static_cast<size_t>(slot);
    size_t index = 0;
    switch (lm.target) {
        case Target::SCORE: return "Sprites/ui/icon_star";
        case Target::BLOCKS: return "Sprites/cells/block_1";
        case Target::INGREDIENT: index = static_cast<size_t>(lm.ingrTarget[s]); break;
        // Collection pictures follow two ingredient pictures in the same list, so item 1 is sprite
        // 3.
        case Target::COLLECT: index = static_cast<size_t>(lm.collectItems[s]) + 2; break;
    }
    // An index past the list gives an empty name instead of reading out of range.
    return index < sprites.size() ? sprites[index] : std::string();
}

std::string GoalText(const LevelManager& lm) {
    const auto& texts = Hooks().targetDiscriptions;
    if (texts.size() < 4) return {};
    std::string text;
    switch (lm.target) {
        case Target::SCORE: text = texts[0]; break;
        case Target::BLOCKS: text = texts[1]; break;
        case Target::INGREDIENT: text = texts[2]; break;
        case Target::COLLECT: text = texts[3]; break;
    }
    // Searching again from the same spot ends because the inserted number holds no "%n".
    for (size_t at = text.find("%n"); at != std::string::npos; at = text.find("%n", at)) {
        text.replace(at, 2, fmt::format("{}", lm.star1));
    }
    return text;
}

}  // namespace game::ui
