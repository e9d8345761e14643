#pragma once
// How a level file's text divides into lines and values. The reader and the lint share it,
// so both see a file exactly the way the game does.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class LevelLineKind { Mode, Size, Limit, ColorLimit, Stars, CollectCount, CollectItems, Grid };

struct LevelLine {
    int number = 0;  // 1-based physical line of the file, blank lines counted
    LevelLineKind kind = LevelLineKind::Grid;
    std::string_view text;  // the whole line, without a trailing carriage return
    std::string rest;       // keyword lines: the text left once the keyword is removed, trimmed
};

// The non-empty lines in order, each classified by the first keyword it starts with.
std::vector<LevelLine> SplitLevelLines(std::string_view text);

// The keyword as written in files ("COLOR LIMIT"); "grid row" for grid lines.
std::string_view LevelKeyword(LevelLineKind kind);

// A decimal integer with an optional sign and optional surrounding white space.
std::optional<int> ParseLevelInt(std::string_view text);

// The parts of a value list between "/", empty parts dropped.
std::vector<std::string_view> SplitLevelValues(std::string_view rest);

// The tokens of a grid line between spaces, empty parts dropped.
std::vector<std::string_view> SplitGridTokens(std::string_view line);

}  // namespace game
