#include "game/core/game_config.h"

#include <charconv>
#include <fmt/format.h>

#include <functional>
#include <map>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/core/level_manager.h"

namespace game {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A setter takes the value text and returns the reason it is refused, or empty.
using Setter = std::function<std::string(GameConfig&, std::string_view)>;

Setter Int(int GameConfig::*field, int minimum) {
    return [field, minimum](GameConfig& c, std::string_view v) -> std::string {
        int value = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
        if (ec != std::errc() || end != v.data() + v.size()) return fmt::format("\"{}\" is not a whole number", v);
        if (value < minimum) return fmt::format("{} is below the smallest allowed value {}", value, minimum);
        c.*field = value;
        return {};
    };
}

Setter Float(float GameConfig::*field) {
    return [field](GameConfig& c, std::string_view v) -> std::string {
        float value = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
        if (ec != std::errc() || end != v.data() + v.size()) return fmt::format("\"{}\" is not a number", v);
        if (value <= 0) return fmt::format("{} must be greater than 0", v);
        c.*field = value;
        return {};
    };
}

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

const std::map<std::string, Setter, std::less<>>& Setters() {
    static const std::map<std::string, Setter, std::less<>> setters = {
        {"scoreForItem", Int(&GameConfig::scoreForItem, 0)},
        {"scoreForBlock", Int(&GameConfig::scoreForBlock, 0)},
        {"scoreForWireBlock", Int(&GameConfig::scoreForWireBlock, 0)},
        {"scoreForSolidBlock", Int(&GameConfig::scoreForSolidBlock, 0)},
        {"scoreForThrivingBlock", Int(&GameConfig::scoreForThrivingBlock, 0)},
        {"oneStarCoin", Int(&GameConfig::oneStarCoin, 0)},
        {"twoStarCoin", Int(&GameConfig::twoStarCoin, 0)},
        {"threeStarCoin", Int(&GameConfig::threeStarCoin, 0)},
        {"FailedCost", Int(&GameConfig::FailedCost, 0)},
        {"ExtraFailedMoves", Int(&GameConfig::ExtraFailedMoves, 1)},
        {"ExtraFailedSecs", Int(&GameConfig::ExtraFailedSecs, 1)},
        {"Limit", Int(&GameConfig::Limit, 1)},
        {"maxCols", Int(&GameConfig::maxCols, 1)},
        {"maxRows", Int(&GameConfig::maxRows, 1)},
        {"squareWidth", Float(&GameConfig::squareWidth)},
        {"squareHeight", Float(&GameConfig::squareHeight)},
        {"showPopupScores", Bool(&GameConfig::showPopupScores)},
        {"FacebookEnable", Bool(&GameConfig::FacebookEnable)},
    };
    return setters;
}

}  // namespace

GameConfigResult ParseGameConfig(std::string_view text, std::string_view fileName) {
    GameConfigResult result;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        auto fail = [&](const std::string& reason) {
            result.errors.push_back(fmt::format("{}:{}: {}", fileName, lineNumber, reason));
        };
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            fail("expected `key = value`");
            continue;
        }
        std::string_view key = Trim(line.substr(0, eq));
        std::string_view value = Trim(line.substr(eq + 1));
        auto it = Setters().find(key);
        if (it == Setters().end()) {
            fail(fmt::format("unknown key \"{}\"", key));
            continue;
        }
        if (value.empty()) {
            fail(fmt::format("no value for \"{}\"", key));
            continue;
        }
        if (std::string reason = it->second(result.config, value); !reason.empty()) fail(fmt::format("{}: {}", key, reason));
    }
    return result;
}

GameConfigResult LoadGameConfig() {
    const std::string resource = "Config/game.cfg";
    const std::string fileName = engine::Resources::PathOf(resource);
    GameConfigResult result;
    if (auto text = engine::Resources::LoadText(resource)) {
        result = ParseGameConfig(*text, fileName);
    } else {
        result.errors.push_back(fmt::format("{}: file not found; using the built-in values", fileName));
    }
    for (const std::string& error : result.errors) engine::Log::Error("{}", error);
    return result;
}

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
