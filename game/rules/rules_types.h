#pragma once
// The plain values the rules core is made of: a cell, a piece, the designer numbers it is
// given, a swap, the state of play. Everything here is copied by value; nothing points.
#include <array>
#include <cstddef>
#include <cstdint>

#include "game/rules/level_types.h"
#include "game/rules/piece_types.h"

namespace game {

// Largest side the core's flat board takes; the game's levels stay within 9.
inline constexpr int kRulesMaxSide = 12;
inline constexpr int kRulesMaxCells = kRulesMaxSide * kRulesMaxSide;
// Cells of a line, or of an L or T of two lines (its shared cell listed twice).
inline constexpr size_t kRulesMaxShape = 2 * static_cast<size_t>(kRulesMaxSide);

struct RulesCell {
    SquareTypes type = SquareTypes::NONE;
    // Layers laid on the cell, bottom first: block layers, then at most one obstacle on top,
    // whose kind is the cell's type. A hit removes the top one.
    uint8_t layers = 0;
};

// Piece flags.
enum RulesPieceFlag : uint8_t {
    kPieceBonus = 1,            // carries the five-second time bonus
    kPieceJustCreated = 2,      // fell in with this step's refill and has not landed
    kPieceSwipeHorizontal = 4,  // the swap that last made it striped went along a row
};

struct RulesPiece {
    int id = 0;  // 0: no piece; ids grow with every piece made, so they give the order of creation
    int color = 0;
    ItemsTypes type = ItemsTypes::NONE;
    // The kind the piece returns to on its next frame when its type was written directly.
    ItemsTypes restoreType = ItemsTypes::NONE;
    ItemsTypes nextType = ItemsTypes::NONE;
    uint8_t flags = 0;

    bool Has(RulesPieceFlag f) const { return (flags & f) != 0; }
    void Set(RulesPieceFlag f, bool on) {
        flags = on ? static_cast<uint8_t>(flags | f) : static_cast<uint8_t>(flags & ~f);
    }
};

// The designer values the rules need, as the game's config gives them.
struct RulesConfig {
    int scoreForItem = 10;
    int scoreForBlock = 100;
    int scoreForWireBlock = 100;
    int scoreForSolidBlock = 100;
    int scoreForThrivingBlock = 100;
    // Pre-level boosts chosen for the level: pieces to convert (5, 5 and 1 when chosen).
    int BoostPackage = 0;
    int BoostStriped = 0;
    int BoostColorfullBomb = 0;
    // Recolouring rounds after which a board that keeps its runs is left as it is.
    int maxRecolourRounds = 50;
    // The cascade's refill makes new pieces; tests and scenarios switch it off to see a
    // cascade's own result.
    bool refill = true;
    // Play the end of a won level (the moves left fire as stripes) as soon as it is decided.
    bool autoFinish = true;
};

// A swap: the piece at (col, row) dragged one cell towards (col + dc, row + dr).
struct RulesMove {
    int col = 0, row = 0;
    int dc = 0, dr = 0;
    bool operator==(const RulesMove&) const = default;
};

enum class RulesState : uint8_t {
    Playing,
    RegenLevel,        // a reshuffle is under way
    PreWinAnimations,  // won; the end of the level still fires what is left
    Win,
    PreFailed,  // the limit ran out with the goal unmet
};

// The stars a score has reached with the level's three star scores, never fewer than `stars`.
constexpr int StarsReached(int score, int stars, int star1, int star2, int star3) {
    if (score >= star1 && stars <= 0) stars = 1;
    if (score >= star2 && stars <= 1) stars = 2;
    if (score >= star3 && stars <= 2) stars = 3;
    return stars;
}

// The name of the game state a core state stands for, as reports and scenarios print it.
constexpr const char* RulesStateName(RulesState s) {
    switch (s) {
        case RulesState::Playing: return "Playing";
        case RulesState::RegenLevel: return "RegenLevel";
        case RulesState::PreWinAnimations: return "PreWinAnimations";
        case RulesState::Win: return "Win";
        case RulesState::PreFailed: return "PreFailed";
    }
    return "Playing";
}

}  // namespace game
