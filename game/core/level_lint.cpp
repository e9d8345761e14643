/*
 * Checks a level file's text twice over: the game's own reader fills a fresh set of fields and
 * records its errors, then a set of passes adds warnings for files that load but play badly. The
 * first pass walks the split lines and fills a LineIndex, which the goal, colour, star and board
 * checks read, so it has to run before them. Some checks judge the raw lines, others the final
 * field values, and the index ties those values back to a line to report. Everything lands in one
 * result, sorted by line at the end.
 */
#include "game/core/level_lint.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>

#include "game/core/level_swaps.h"
#include "game/core/level_text.h"

namespace game {

namespace {

// What the lines of the file hold, gathered once for the warnings below.
struct LineIndex {
    // Line numbers count from 1, which leaves 0 free to mean absent. The Grid slot stays 0, since
    // grid rows are skipped when this is filled.
    std::array<int, 8> lastLine{};  // by LevelLineKind; 0 when absent
    // Last SIZE line with two sides in range. A broken SIZE line after it doesn't clear it, unlike
    // starsValid, which follows the last STARS line alone.
    int lastValidSize = 0;
    bool starsValid = false;  // the last STARS line gave three numbers
};

// Compares characters directly: std::isdigit is undefined for negative char values, which bytes
// outside ASCII can be.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// 0 is left out because it means a hole, which callers test first.
bool IsBaseDigit(int digit) { return digit == 1 || digit == 2 || digit == 5; }

bool IsObstacleDigit(int digit) { return digit == 3 || digit == 4 || digit == 6 || digit == 7; }

std::string_view GoalName(Target target) {
    switch (target) {
        case Target::SCORE: return "SCORE";
        case Target::COLLECT: return "COLLECT";
        case Target::INGREDIENT: return "INGREDIENT";
        case Target::BLOCKS: return "BLOCKS";
    }
    // Reached only by a value outside the four enumerators. With no default in the switch,
    // compilers can point out a goal added later and not named here.
    return "?";
}

// All or nothing: one part that doesn't parse empties the whole list, so "9 x" gives 0 values, not
// 1. Callers can thus test the size alone to know that the line was well formed.
std::vector<int> ParseAll(std::string_view rest) {
    std::vector<int> values;
    for (std::string_view part : SplitLevelValues(rest)) {
        std::optional<int> value = ParseLevelInt(part);
        if (!value) return {};
        values.push_back(*value);
    }
    return values;
}

void CheckRepeatsAndGaps(const std::vector<LevelLine>& lines, LineIndex& index, LevelReadResult& result) {
    for (const LevelLine& line : lines) {
        // Grid rows repeat by nature, so they must not reach the repeat test.
        if (line.kind == LevelLineKind::Grid) continue;
        int& last = index.lastLine[static_cast<size_t>(line.kind)];
        if (last != 0) {
            result.AddWarning(line.number,
                              fmt::format("{} repeats line {}; the later line wins", LevelKeyword(line.kind), last));
        }
        last = line.number;
        if (line.kind == LevelLineKind::Size) {
            std::vector<int> values = ParseAll(line.rest);
            if (values.size() == 2 && values[0] >= 1 && values[0] <= kMaxBoardSide && values[1] >= 1 &&
                values[1] <= kMaxBoardSide) {
                index.lastValidSize = line.number;
            }
        }
        // Assigned on each STARS line, not accumulated: a good line followed by a broken one ends
        // as false, and the star order is then not judged.
        if (line.kind == LevelLineKind::Stars) index.starsValid = ParseAll(line.rest).size() == 3;
    }
    for (LevelLineKind kind :
         {LevelLineKind::Mode, LevelLineKind::Limit, LevelLineKind::ColorLimit, LevelLineKind::Stars}) {
        if (index.lastLine[static_cast<size_t>(kind)] == 0) {
            result.AddWarning(
                1, fmt::format("no {} line: the value carries over from the level played before", LevelKeyword(kind)));
        }
    }
}

// Judges each cell's two digits, block then obstacle. At most one of the three digit warnings
// applies to a cell, but the length warning can come on top: "123" is reported for its third
// digit, then again as "12", because 2 is not an obstacle digit.
void CheckGridTokens(const std::vector<LevelLine>& lines, LevelReadResult& result) {
    for (const LevelLine& line : lines) {
        if (line.kind != LevelLineKind::Grid) continue;
        std::vector<std::string_view> tokens = SplitGridTokens(line.text);
        if (tokens.empty()) {
            result.AddWarning(line.number, "line holds only white space, yet it counts as a grid row of plain cells");
            continue;
        }
        for (size_t col = 0; col < tokens.size(); ++col) {
            std::string_view token = tokens[col];
            // The size test comes first, so the two index reads stay inside the token.
            if (token.size() < 2 || !IsDigit(token[0]) || !IsDigit(token[1])) continue;  // an error already
            int block = token[0] - '0';
            int obstacle = token[1] - '0';
            if (token.size() > 2) {
                result.AddWarning(line.number,
                                  fmt::format("cell {} '{}': only the first two digits count", col + 1, token));
            }
            // The hole case must precede the base test, as 0 is not a base digit either. "03"
            // stops here, "34" falls to the next branch because 3 is no base, and "15" to the last
            // because 5 is no obstacle. "00" and "10" pass without a warning.
            if (block == 0 && obstacle != 0) {
                result.AddWarning(line.number, fmt::format("cell {} '{}' is a hole; a hole never carries an obstacle",
                                                           col + 1, token.substr(0, 2)));
            } else if (block != 0 && !IsBaseDigit(block)) {
                result.AddWarning(line.number, fmt::format("cell {} '{}': block digit {} builds a plain cell and "
                                                           "ignores the obstacle digit (only 1, 2 and 5 are bases)",
                                                           col + 1, token.substr(0, 2), block));
            } else if (block != 0 && obstacle != 0 && !IsObstacleDigit(obstacle)) {
                result.AddWarning(line.number, fmt::format("cell {} '{}': obstacle digit {} is not an obstacle (3, 4, "
                                                           "6 or 7) and does nothing",
                                                           col + 1, token.substr(0, 2), obstacle));
            }
        }
    }
}

// COLLECT ITEMS is read against the goal in force at its line, so walk the file in order.
void CheckCollectItemsLines(const std::vector<LevelLine>& lines, const LevelFields& fields, const LineIndex& index,
                            LevelReadResult& result) {
    // Empty until a MODE line with a value from 0 to 3 is met, so COLLECT ITEMS lines above it are
    // not judged. An unreadable or out-of-range MODE leaves the earlier goal in force, and the
    // range test keeps the cast within the enumerators.
    std::optional<Target> target;
    for (const LevelLine& line : lines) {
        if (line.kind == LevelLineKind::Mode) {
            std::optional<int> value = ParseLevelInt(line.rest);
            if (value && *value >= 0 && *value <= 3) target = static_cast<Target>(*value);
        }
        if (line.kind != LevelLineKind::CollectItems || !target) continue;
        if (*target == Target::SCORE || *target == Target::BLOCKS) {
            result.AddWarning(line.number, fmt::format("COLLECT ITEMS has no effect on a {} goal", GoalName(*target)));
            continue;
        }
        // Unlike the goal, the colour limit is the file's final one, so a COLOR LIMIT line further
        // down still counts.
        bool hasColorLimit = index.lastLine[static_cast<size_t>(LevelLineKind::ColorLimit)] != 0;
        if (*target != Target::COLLECT || !hasColorLimit || fields.colorLimit <= 0) continue;
        for (int value : ParseAll(line.rest)) {
            // Item values are one above their colour, 0 being no item. With a limit of 4 the
            // colours are 0 to 3: item 4 is colour 3 and fits, item 5 is colour 4 and is reported.
            // Values above Item6 are not judged here.
            if (value > fields.colorLimit && value <= static_cast<int>(CollectItems::Item6)) {
                result.AddWarning(line.number, fmt::format("COLLECT ITEMS {} asks for colour {}, but COLOR LIMIT {} "
                                                           "plays only colours 0 to {}: the goal can never be met",
                                                           value, value - 1, fields.colorLimit, fields.colorLimit - 1));
            }
        }
    }
}

// Works on the final fields, where the last of any repeated lines has won, and uses the index only
// to decide whether to judge and which line to blame.
void CheckGoal(const LevelFields& fields, const LineIndex& index, LevelReadResult& result) {
    int modeLine = index.lastLine[static_cast<size_t>(LevelLineKind::Mode)];
    int countLine = index.lastLine[static_cast<size_t>(LevelLineKind::CollectCount)];
    int itemsLine = index.lastLine[static_cast<size_t>(LevelLineKind::CollectItems)];
    if (modeLine == 0) return;  // the goal is whatever came before; nothing to judge

    // Without a valid SIZE line a count of zero blocks would say nothing about the board, so the
    // test is skipped.
    if (fields.target == Target::BLOCKS && index.lastValidSize != 0 && CountTargetBlocks(fields) == 0) {
        result.AddWarning(modeLine, "a BLOCKS goal on a board without block cells (digits 2 or 5) is met at once");
    }
    if (fields.target == Target::SCORE || fields.target == Target::BLOCKS) {
        if (countLine != 0) {
            result.AddWarning(countLine,
                              fmt::format("COLLECT COUNT has no effect on a {} goal", GoalName(fields.target)));
        }
        return;
    }

    bool collect = fields.target == Target::COLLECT;
    // Brings the two goal kinds' separate item enums to a plain int, so the slot loop can treat 0
    // as "nothing named" for both.
    auto kindOf = [&](size_t slot) {
        return collect ? static_cast<int>(fields.collectItems[slot]) : static_cast<int>(fields.ingrTarget[slot]);
    };
    if (fields.ingrCountTarget[0] <= 0 && fields.ingrCountTarget[1] <= 0) {
        result.AddWarning(countLine != 0 ? countLine : modeLine,
                          fmt::format("{} goal with nothing to count (no COLLECT COUNT) is met at once",
                                      collect ? "a COLLECT" : "an INGREDIENT"));
    }
    // Slot warnings go to the most specific line present: the counts, else the items, else the
    // mode.
    int line = countLine != 0 ? countLine : (itemsLine != 0 ? itemsLine : modeLine);
    // Each slot needs both a count and a kind, or neither. Counts 10 and 0 with kinds 3 and 2 pass
    // slot 1 and warn on slot 2, which is named but not counted. Counts 10 and 5 with kinds 3 and
    // 0 warn on slot 2 for the opposite reason.
    for (size_t slot = 0; slot < 2; ++slot) {
        int count = fields.ingrCountTarget[slot];
        int kind = kindOf(slot);
        if (count > 0 && kind == 0) {
            result.AddWarning(line, fmt::format("goal slot {} counts {} pieces but COLLECT ITEMS names no {} for it: "
                                                "the count can never go down",
                                                slot + 1, count, collect ? "colour" : "ingredient"));
        } else if (count <= 0 && kind != 0) {
            result.AddWarning(line, fmt::format("goal slot {} names {} {} but COLLECT COUNT gives it no count",
                                                slot + 1, collect ? "colour item" : "ingredient", kind));
        }
    }
}

void CheckStarsAndBoard(const LevelFields& fields, const LineIndex& index, LevelReadResult& result) {
    int starsLine = index.lastLine[static_cast<size_t>(LevelLineKind::Stars)];
    // The rise must be strict: 100/100/300 is reported, since one score would earn two stars at
    // once.
    if (starsLine != 0 && index.starsValid && !(fields.star1 < fields.star2 && fields.star2 < fields.star3)) {
        result.AddWarning(starsLine, fmt::format("star scores {}/{}/{} do not rise from one star to three",
                                                 fields.star1, fields.star2, fields.star3));
    }
    // none_of is also true of an empty range, so the size test keeps a file with no usable SIZE
    // line from being reported here.
    if (index.lastValidSize != 0 &&
        std::none_of(fields.levelSquaresFile.begin(), fields.levelSquaresFile.end(), CanHoldPiece)) {
        result.AddWarning(index.lastValidSize, "no cell of the board can hold a piece");
    }
}

}  // namespace

// The reader runs first, because the checks need its fields. They run even when it found errors,
// so one pass can show both errors and warnings.
LevelReadResult LintLevelText(std::string_view text, std::string_view fileName) {
    LevelReadResult result;
    result.fileName = std::string(fileName);
    LevelFields fields;
    ApplyLevelText(text, fields, result);

    std::vector<LevelLine> lines = SplitLevelLines(text);
    LineIndex index;
    CheckRepeatsAndGaps(lines, index, result);
    CheckGridTokens(lines, result);
    CheckCollectItemsLines(lines, fields, index, result);
    CheckGoal(fields, index, result);
    CheckStarsAndBoard(fields, index, result);

    // The checks each walk the file separately, so problems arrive out of line order. The stable
    // sort keeps the order of arrival within a line, which puts the reader's problems ahead of the
    // warnings added here.
    std::stable_sort(result.problems.begin(), result.problems.end(),
                     [](const LevelProblem& a, const LevelProblem& b) { return a.line < b.line; });
    return result;
}

}  // namespace game
