/*
 * Turns the config text into a GameConfig by way of a table that maps each key to a setter, and
 * copies the result into LevelManager. LoadGameConfig fetches the text and ParseGameConfig walks
 * its lines, handing each pair to the setter for its key. A setter writes its field only once the
 * value has passed, and otherwise returns the reason. Loading leaves LevelManager untouched; the
 * values reach it when ApplyGameConfig is called.
 */
#include "game/core/game_config.h"

#include <fmt/format.h>

#include <functional>
#include <map>

#include "engine/core/key_value_text.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/resources.h"
#include "engine/core/text_space.h"
#include "game/core/level_manager.h"
#include "game/core/level_reader.h"

namespace game {
namespace {

// A setter takes the value text and returns the reason it is refused, or empty.
using Setter = std::function<std::string(GameConfig&, std::string_view)>;

// Makes a setter for one int field; both limits are allowed values. The limits are ints
// themselves, so an accepted value fits the cast. For example, scoreForItem = 1001 exceeds
// kMaxPointsPerHit, so a reason comes back and the field stays 10.
Setter Int(int GameConfig::*field, int minimum, int maximum) {
    return [field, minimum, maximum](GameConfig& c, std::string_view v) -> std::string {
        long long value = 0;
        std::string reason = engine::ReadWholeNumber(v, minimum, maximum, value);
        if (reason.empty()) c.*field = static_cast<int>(value);
        return reason;
    };
}

// Works like Int, with the range checked in double before the value is narrowed to float.
Setter Float(float GameConfig::*field, double minimum, double maximum) {
    return [field, minimum, maximum](GameConfig& c, std::string_view v) -> std::string {
        double value = 0;
        std::string reason = engine::ReadDecimalNumber(v, minimum, maximum, value);
        if (reason.empty()) c.*field = static_cast<float>(value);
        return reason;
    };
}

// Only these two lower-case words are accepted; "True" or "1" is refused and the field keeps its
// default.
Setter Bool(bool GameConfig::*field) {
    return [field](GameConfig& c, std::string_view v) -> std::string {
        if (v == "true") {
            c.*field = true;
        } else if (v == "false") {
            c.*field = false;
        } else {
            return fmt::format("\"{}\" is neither true nor false", v);
        }
        return {};
    };
}

// Built on the first call and kept for the rest of the run. std::less<> lets find take the
// string_view key without making a string. A new setting needs a field in GameConfig, an entry
// here and a line in ApplyGameConfig; without the last it would be read and have no effect.
const std::map<std::string, Setter, std::less<>>& Setters() {
    static const std::map<std::string, Setter, std::less<>> setters = {
        {"scoreForItem", Int(&GameConfig::scoreForItem, 0, kMaxPointsPerHit)},
        {"scoreForBlock", Int(&GameConfig::scoreForBlock, 0, kMaxPointsPerHit)},
        {"scoreForWireBlock", Int(&GameConfig::scoreForWireBlock, 0, kMaxPointsPerHit)},
        {"scoreForSolidBlock", Int(&GameConfig::scoreForSolidBlock, 0, kMaxPointsPerHit)},
        {"scoreForThrivingBlock", Int(&GameConfig::scoreForThrivingBlock, 0, kMaxPointsPerHit)},
        {"oneStarCoin", Int(&GameConfig::oneStarCoin, 0, kMaxGemsPerWin)},
        {"twoStarCoin", Int(&GameConfig::twoStarCoin, 0, kMaxGemsPerWin)},
        {"threeStarCoin", Int(&GameConfig::threeStarCoin, 0, kMaxGemsPerWin)},
        {"FailedCost", Int(&GameConfig::FailedCost, 0, kMaxGemPrice)},
        {"ExtraFailedMoves", Int(&GameConfig::ExtraFailedMoves, 1, kMaxExtraMoves)},
        {"ExtraFailedSecs", Int(&GameConfig::ExtraFailedSecs, 1, kMaxExtraSeconds)},
        {"Limit", Int(&GameConfig::Limit, 1, kMaxLimit)},
        {"maxCols", Int(&GameConfig::maxCols, 1, kMaxBoardSide)},
        {"maxRows", Int(&GameConfig::maxRows, 1, kMaxBoardSide)},
        // The board is laid out and hit-tested by the pitch; outside this range it leaves the screen or collapses.
        {"squareWidth", Float(&GameConfig::squareWidth, 0.1, 10)},
        {"squareHeight", Float(&GameConfig::squareHeight, 0.1, 10)},
        {"showPopupScores", Bool(&GameConfig::showPopupScores)},
        {"FacebookEnable", Bool(&GameConfig::FacebookEnable)},
    };
    return setters;
}

}  // namespace

GameConfigResult ParseGameConfig(std::string_view text, std::string_view fileName) {
    GameConfigResult result;
    // Called for one key and value at a time; an empty result means the pair was accepted. The
    // value is trimmed first because Bool compares the whole text.
    auto take = [&result](std::string_view key, std::string_view value) -> std::string {
        value = engine::TrimSpace(value);
        auto it = Setters().find(key);
        // The key is looked up before the value is tested, so a misspelt key with an empty value
        // is reported as unknown, which is the more useful message.
        if (it == Setters().end()) return fmt::format("unknown key \"{}\"", key);
        if (value.empty()) return fmt::format("no value for \"{}\"", key);
        if (std::string reason = it->second(result.config, value); !reason.empty())
            return fmt::format("{}: {}", key, reason);
        return {};
    };
    engine::ReadKeyValueText(text, fileName, engine::ConfigComments::FromHash, take, result.errors);
    return result;
}

// Ends in one of three ways: the text is parsed, the file is missing, or it can't be read. In the
// last two the config still holds its defaults, so callers can apply the result without looking at
// errors.
GameConfigResult LoadGameConfig() {
    const std::string resource = "Config/game.cfg";
    const std::string fileName = engine::Resources::PathOf(resource);
    GameConfigResult result;
    if (engine::LoadedFile file = engine::Resources::Read(resource); file.bytes) {
        result = ParseGameConfig(*file.bytes, fileName);
    } else if (file.missing) {
        result.errors.push_back(fmt::format("{}: file not found; using the built-in values", fileName));
    } else {
        // The problem text completes the sentence begun by "the file", so it has to read as a
        // predicate.
        result.errors.push_back(fmt::format("{}: the file {}; using the built-in values", fileName, file.problem));
    }
    // Load and parse errors share one list and are logged here. ParseGameConfig called on its own
    // logs nothing itself.
    for (const std::string& error : result.errors) engine::Log::Error("{}", error);
    return result;
}

// A plain copy without range checks. The ranges hold for defaults and for values that came through
// ParseGameConfig; a GameConfig filled in by other code has to keep them itself.
void ApplyGameConfig(const GameConfig& c, LevelManager& lm) {
    lm.scoreForItem = c.scoreForItem;
    lm.scoreForBlock = c.scoreForBlock;
    lm.scoreForWireBlock = c.scoreForWireBlock;
    lm.scoreForSolidBlock = c.scoreForSolidBlock;
    lm.scoreForThrivingBlock = c.scoreForThrivingBlock;
    lm.oneStarCoin = c.oneStarCoin;
    lm.twoStarCoin = c.twoStarCoin;
    lm.threeStarCoin = c.threeStarCoin;
    lm.FailedCost = c.FailedCost;
    lm.ExtraFailedMoves = c.ExtraFailedMoves;
    lm.ExtraFailedSecs = c.ExtraFailedSecs;
    lm.Limit = c.Limit;
    lm.maxCols = c.maxCols;
    lm.maxRows = c.maxRows;
    lm.squareWidth = c.squareWidth;
    lm.squareHeight = c.squareHeight;
    lm.showPopupScores = c.showPopupScores;
    lm.FacebookEnable = c.FacebookEnable;
}

}  // namespace game
