#pragma once
// The playtest bots on the rules core. "random" and "greedy" list and value swaps exactly as
// the scene's bots do (bot_policy.h); "lookahead" plays every legal swap on a copy of the
// core to the end of its cascade and keeps the one that gets furthest towards the goal, the
// stars and the limit, with a small random tie-break. Each bot draws from its own seeded
// source, apart from the rules' own.
#include <cstdint>
#include <vector>

#include "game/playtest/bot_policy.h"
#include "game/playtest/playtest_bot.h"
#include "game/rules/rules_core.h"

namespace game {

// The bot's own stream for a run of `seed`, apart from the rules'.
constexpr uint64_t CoreBotSeed(uint64_t seed) { return seed ^ 0xB07B07B07B07B07Bull; }

// What the bots see of the core's board.
void ReadCoreBoard(const RulesCore& core, BoardView& view);

// How far a level in play has got: the goal first, then the one-star score, the stars and
// the score; a won level above all, a lost one below. Higher is better.
double CoreProgress(const RulesCore& core);

class CoreBot {
public:
    // depth 2: the lookahead values a swap by the best swap that can follow it; it wins more
    // and plays about twenty times slower.
    CoreBot(BotKind kind, uint64_t seed, int depth = 1) : kind_(kind), random_(seed), depth_(depth) {}

    // The bot's swap on the settled board; false when it sees none.
    bool Pick(const RulesCore& core, RulesMove& move);

private:
    double BestFollowUp();
    BotKind kind_;
    RulesRandom random_;
    int depth_;
    BoardView followView_;
    std::vector<BotMove> followMoves_;
    RulesCore followUp_;
    BoardView view_;
    std::vector<BotMove> moves_;
    RulesCore scratch_;  // the lookahead's copy, kept so its buffers are reused
};

}  // namespace game
