#pragma once
// A scenario: a level, optionally its pieces, and a script of player actions and checks,
// played headless on the real game scene. One command a line, `#` starts a comment (but not
// inside the LEVEL and PIECES blocks, nor as the '#' token of EXPECT piece, cell and count):
//   LEVEL ... END, SEED n, PIECES ... END, REFILL OFF, STOCK name n,
//   SWAP c r LEFT|RIGHT|UP|DOWN, TAP c r, BOOST name, WAIT s, SETTLE, PRINT, EXPECT what.
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct ScenarioCommand {
    enum class Kind { Swap, Tap, Boost, Wait, Settle, Print, Expect };
    Kind kind = Kind::Print;
    int line = 0;
    std::vector<std::string> args;  // the words after the keyword (EXPECT: all of them)
    std::string rest;               // EXPECT log: the text after "log "
};

struct ScenarioScript {
    std::string fileName;
    std::string levelText;
    int levelLine = 0;  // line of LEVEL; the level's first line is levelLine + 1
    unsigned long long seed = 1;
    bool hasPieces = false;
    int piecesLine = 0;
    std::vector<std::vector<std::string>> pieces;  // rows of tokens
    bool refillOff = false;
    std::vector<std::pair<std::string, int>> stock;
    std::vector<ScenarioCommand> commands;
    std::vector<std::string> errors;  // "FILE:LINE: reason"
    bool echoLog = false;             // the engine log goes to stderr while it runs
    bool Ok() const { return errors.empty(); }
};

ScenarioScript ParseScenario(std::string_view text, std::string_view fileName);

}  // namespace game
