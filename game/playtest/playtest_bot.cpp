/*
 * Maps bot kinds to their lower-case names and back; the two functions must spell each name alike,
 * and a failed parse leaves `kind` as it was.
 */
#include "game/playtest/playtest_bot.h"

namespace game {

bool ParseBotKind(const std::string& text, BotKind& kind) {
    if (text == "random") kind = BotKind::Random;
    else if (text == "greedy") kind = BotKind::Greedy;
    else if (text == "lookahead") kind = BotKind::Lookahead;
    else return false;
    return true;
}

const char* BotKindName(BotKind kind) {
    switch (kind) {
        case BotKind::Random: return "random";
        case BotKind::Greedy: return "greedy";
        case BotKind::Lookahead: return "lookahead";
    }
    return "greedy";
}

}  // namespace game
