#pragma once
// The designers' numbers of the game flow, read from "Config/game.cfg": one `key = value` a
// line, `#` starts a comment. A key the file leaves out keeps its default below.
#include <string>
#include <string_view>
#include <vector>

namespace game {

class LevelManager;

struct GameConfig {
    int scoreForItem = 10;
    int scoreForBlock = 100;
    int scoreForWireBlock = 100;
    int scoreForSolidBlock = 100;
    int scoreForThrivingBlock = 100;
    int oneStarCoin = 10;
    int twoStarCoin = 10;
    int threeStarCoin = 10;
    int FailedCost = 12;
    int ExtraFailedMoves = 5;
    int ExtraFailedSecs = 30;
    int Limit = 30;
    int maxCols = 9;
    int maxRows = 9;
    float squareWidth = 1.2f;
    float squareHeight = 1.2f;
    bool showPopupScores = true;
    bool FacebookEnable = false;

    bool operator==(const GameConfig&) const = default;
};

struct GameConfigResult {
    GameConfig config;
    // "FILE:LINE: reason", one per refused line; the other lines still apply.
    std::vector<std::string> errors;
};

GameConfigResult ParseGameConfig(std::string_view text, std::string_view fileName);

// Reads "Config/game.cfg" through the resource loader; a missing file gives the defaults and
// one error. Errors are also logged.
GameConfigResult LoadGameConfig();

void ApplyGameConfig(const GameConfig& config, LevelManager& levelManager);

}  // namespace game
