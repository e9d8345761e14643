#pragma once
// The playtest bots' names. "random" takes any legal swap; "greedy" plays like a decent casual
// player: it scores each swap by the pieces it clears, the specials it makes or fires and how
// much it helps the level's goal, and keeps a little randomness between near-equal swaps.
// "lookahead" plays every legal swap on a copy of the rules core and keeps the one that gets
// furthest. They play on the rules core (core_bots.h), alone or in the game's scene.
#include <string>
#include <vector>

namespace game {

enum class BotKind { Random, Greedy, Lookahead };

// Parses "random", "greedy" or "lookahead"; false for anything else.
bool ParseBotKind(const std::string& text, BotKind& kind);
const char* BotKindName(BotKind kind);

struct BotMove {
    int col = 0, row = 0;  // the piece that is dragged
    int dc = 0, dr = 0;    // towards its partner: right +1 col, down +1 row
    float value = 0;       // greedy's estimate (0 for random)
};

}  // namespace game
