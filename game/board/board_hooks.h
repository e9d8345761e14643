#pragma once
// The board's calls out to the parts of the game that count goals, score, boosts and sounds.
// Each owner sets its hook when it starts; until then a hook does the least the board needs
// (see the defaults in board_hooks.cpp), so the board runs on its own in tests and tools.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/board/item_types.h"

namespace engine {
class GameObject;
}

namespace game {

class Item;

struct BoardHooks {
    // Points for a destroyed piece or layer. Unset: LevelManager::Score += value.
    std::function<void(int value, engine::Vec3 position, int color)> PopupScore;
    // A destroyed piece, and a removed block layer, for the goal counters. Unset: nothing.
    std::function<void(Item& item)> CheckCollectedTarget;
    std::function<void(engine::GameObject& blockLayer)> CheckCollectedBlock;
    // A sound of the effects roster by field name; index -1 plays a random entry of a list field.
    // Always recorded in PlayedSounds(), whoever plays it.
    std::function<void(const std::string& name, int index)> PlaySound;
    // Ingredient pieces of slot i's kind on the board. Unset: counted by the board.
    std::function<std::vector<Item*>(int slot)> GetIngredients;
    // Marks ingredients in the lowest cells for destruction. Unset: done by the board.
    std::function<void()> CheckIngredient;
    // Distinct random plain pieces. Unset: drawn by the board.
    std::function<std::vector<Item*>(int count)> GetRandomItems;
    // Turns every piece of colour p into nextType. Unset: done by the board.
    std::function<void(int p, ItemsTypes nextType)> SetTypeByColor;
    // Applies the pre-level boosts at the end of a regeneration. Unset: nothing.
    std::function<void()> SetPreBoosts;
    // The armed in-level Hand boost, and spending it when a swap uses it. Unset: never armed.
    std::function<bool()> HandBoostArmed;
    std::function<void()> ConsumeHandBoost;
    // An ingredient is flying to the goal panel. Unset: never.
    std::function<bool()> IngredientFly;
    // The win-or-lose check at the end of a cascade. Unset: nothing.
    std::function<void()> CheckWinLose;
};

// Sound names played through the board since the last ClearPlayedSounds (for scenarios).
std::vector<std::string>& PlayedSounds();
void ClearPlayedSounds();

}  // namespace game
