#pragma once
// The designers' numbers of the game flow, read from "Config/game.cfg": one `key = value` a
// line, `#` starts a comment. A key the file leaves out keeps its default below. Every number
// has a range (below and in level_reader.h); a value outside it, or not finite, is refused on its
// line and the default stays.
#include <string>
#include <string_view>
#include <vector>

namespace game {

class LevelManager;

// Score, gems and continues stay far from int's end within these: at kMaxPointsPerHit for a
// piece, each of two block layers and an obstacle, a level of kMaxLimit moves each of which
// clears all 81 cells six times over scores 1.9e9, below 2^31.
inline constexpr int kMaxPointsPerHit = 1000;
inline constexpr int kMaxGemsPerWin = 10000;
inline constexpr int kMaxGemPrice = 100000;
inline constexpr int kMaxExtraMoves = 100;
inline constexpr int kMaxExtraSeconds = 3600;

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
