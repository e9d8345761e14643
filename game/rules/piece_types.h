#pragma once
// The kinds of piece and the directions of a run search. Values are kept as the designers
// numbered them.

namespace game {

enum class ItemsTypes : int {
    NONE = 0,  // plain piece of one colour
    VERTICAL_STRIPPED = 1,
    HORIZONTAL_STRIPPED = 2,
    PACKAGE = 3,
    BOMB = 4,  // colour bomb
    INGREDIENT = 5,
};

enum class FindSeparating : int {
    NONE = 0,  // the vertical run first; if too short, the horizontal run
    HORIZONTAL = 1,
    VERTICAL = 2,
};

// COLOR of a colour bomb; ingredients are kIngredientColorBase + their Ingredients value.
inline constexpr int kBombColor = 555;
inline constexpr int kIngredientColorBase = 1000;

inline bool IsStriped(ItemsTypes type) {
    return type == ItemsTypes::VERTICAL_STRIPPED || type == ItemsTypes::HORIZONTAL_STRIPPED;
}

}  // namespace game
