/*
 * Turns the text of a level file into LevelFields and collects what is wrong with it.
 * ReadLevelText copies the caller's fields, lets ApplyLevelText run a LevelTextReader over the
 * copy, and moves the copy back if no error was recorded. The reader takes the lines in file order
 * and hands each to the handler for its kind, which checks the values before storing them. Order
 * matters, because grid rows need a SIZE line above them and COLLECT ITEMS needs MODE.
 * ReadLevelGoal takes the same path with fresh fields and keeps just the goal and limit kinds.
 */
#include "game/core/level_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "engine/core/text_space.h"
#include "game/core/level_swaps.h"
#include "game/core/level_text.h"

namespace game {

// [SECTION] Result

bool LevelReadResult::HasErrors() const {
    // Warnings don't count, so a result that holds nothing but warnings is still Ok.
    return std::any_of(problems.begin(), problems.end(),
                       [](const LevelProblem& p) { return p.severity == LevelProblemSeverity::Error; });
}

void LevelReadResult::AddError(int line, std::string reason) {
    problems.push_back({line, LevelProblemSeverity::Error, std::move(reason)});
}

void LevelReadResult::AddWarning(int line, std::string reason) {
    problems.push_back({line, LevelProblemSeverity::Warning, std::move(reason)});
}

std::string LevelReadResult::Format(const LevelProblem& problem) const {
    const char* severity = problem.severity == LevelProblemSeverity::Error ? "error" : "warning";
    if (problem.line <= 0) return fmt::format("{}: {}: {}", fileName, severity, problem.reason);
    return fmt::format("{}:{}: {}: {}", fileName, problem.line, severity, problem.reason);
}

std::string LevelReadResult::FormatAll() const {
    std::string out;
    for (const LevelProblem& problem : problems) {
        out += Format(problem);
        out += '\n';
    }
    return out;
}

// [SECTION] Reading

namespace {

// Makes one pass over one text. The row counter and the flags describe that text from its top, so
// each text needs a new reader. It writes straight into the fields it was given; whether a partly
// updated result is kept is the caller's decision.
class LevelTextReader {
public:
    LevelTextReader(LevelFields& fields, LevelReadResult& result) : fields(fields), result(result) {}

    // A faulty line doesn't end the pass, so one reading reports the faults of many lines. The
    // checks that need the whole file come after the loop.
    void Read(std::string_view text) {
        for (const LevelLine& line : SplitLevelLines(text)) {
            switch (line.kind) {
                case LevelLineKind::Mode: ReadMode(line); break;
                case LevelLineKind::Size: ReadSize(line); break;
                case LevelLineKind::Limit: ReadLimit(line); break;
                case LevelLineKind::ColorLimit: ReadColorLimit(line); break;
                case LevelLineKind::Stars: ReadStars(line); break;
                case LevelLineKind::CollectCount: ReadCollectCount(line); break;
                case LevelLineKind::CollectItems: ReadCollectItems(line); break;
                case LevelLineKind::Grid: ReadGridLine(line); break;
            }
        }
        // SIZE is the one line a file must have. A malformed SIZE line also sets sawSize, so it
        // isn't reported a second time as missing.
        if (!sawSize) result.AddError(1, "the file has no SIZE line, so the board's size and cells are unknown");
        // Judged only on a layout read without a fault, so one slip is reported once.
        if (boardKnown && !result.HasErrors() && !AnySwapCanMakeRun(fields)) {
            // boardKnown is true here, so sizeLine is the line of the SIZE that set up the current
            // board.
            result.AddError(sizeLine,
                            "no swap on this board can ever make a run of three (it needs three cells in a "
                            "line that hold pieces and a neighbour whose piece can swap in), so the board "
                            "would be reshuffled forever");
        }
    }

private:
    // An empty result means the error has already been recorded, so callers just return. ReadList
    // follows the same rule.
    std::optional<int> ReadSingle(const LevelLine& line) {
        std::optional<int> value = ParseLevelInt(line.rest);
        if (!value)
            result.AddError(line.number, fmt::format("{}: malformed number '{}'", LevelKeyword(line.kind), line.rest));
        return value;
    }

    // The values of a list line when each is a number and there are minCount to maxCount.
    std::optional<std::vector<int>> ReadList(const LevelLine& line, size_t minCount, size_t maxCount,
                                             std::string_view shape) {
        std::vector<int> values;
        // The first malformed value ends the reading, so a line gets one such error, and its
        // values are not counted as well.
        for (std::string_view part : SplitLevelValues(line.rest)) {
            std::optional<int> value = ParseLevelInt(part);
            if (!value) {
                result.AddError(line.number, fmt::format("{}: malformed number '{}'", LevelKeyword(line.kind),
                                                         engine::TrimSpace(part)));
                return std::nullopt;
            }
            values.push_back(*value);
        }
        if (values.size() < minCount || values.size() > maxCount) {
            std::string wanted = minCount == maxCount ? fmt::format("exactly {}", minCount)
                                                      : fmt::format("{} to {}", minCount, maxCount);
            result.AddError(line.number, fmt::format("{} needs {} values ({}), found {}", LevelKeyword(line.kind),
                                                     wanted, shape, values.size()));
            return std::nullopt;
        }
        return values;
    }

    void ReadMode(const LevelLine& line) {
        // Set before the number is parsed, so a MODE line with a bad value doesn't also make a
        // later COLLECT ITEMS line complain that MODE is missing above it.
        sawMode = true;
        std::optional<int> value = ReadSingle(line);
        if (!value) return;
        // The range is checked before the cast, so target can't take a number that names no goal.
        if (*value < 0 || *value > 3) {
            result.AddError(line.number,
                            fmt::format("MODE {} is not a goal (0 score, 1 collect, 2 ingredient, 3 blocks)", *value));
            return;
        }
        fields.target = static_cast<Target>(*value);
    }

    void ReadSize(const LevelLine& line) {
        sawSize = true;
        // Cleared before the values are read. If a second SIZE line is broken, the grid rows after
        // it are skipped instead of being checked against the earlier board.
        boardKnown = false;
        auto values = ReadList(line, 2, 2, "columns/rows");
        if (!values) return;
        int cols = (*values)[0];
        int rows = (*values)[1];
        // Both sides are bounded before they are multiplied below, so the board has at most 9 * 9
        // = 81 cells and the product can't overflow or go negative.
        if (cols < 1 || cols > kMaxBoardSide || rows < 1 || rows > kMaxBoardSide) {
            result.AddError(line.number, fmt::format("SIZE {}/{} is outside the board sizes the game can show (1 to {} "
                                                     "columns and rows)",
                                                     cols, rows, kMaxBoardSide));
            return;
        }
        // The two sides and the cell array must change together, since ReadGridLine computes its
        // index from maxCols and relies on the array having maxCols * maxRows records.
        fields.maxCols = cols;
        fields.maxRows = rows;
        // Every cell starts plain, so short rows and missing rows read as plain cells. The grid
        // row counter deliberately keeps counting across a second SIZE line.
        fields.levelSquaresFile.assign(static_cast<size_t>(cols * rows), SquareBlocks{});
        boardKnown = true;
        sizeLine = line.number;
    }

    void ReadLimit(const LevelLine& line) {
        auto values = ReadList(line, 2, 2, "kind/value");
        if (!values) return;
        int kind = (*values)[0];
        int value = (*values)[1];
        // Kind and value are judged separately so that both faults show at once: kind 5 with value
        // 0 gives two errors. Neither field is written unless both pass.
        bool ok = true;
        if (kind < 0 || kind > 1) {
            result.AddError(line.number, fmt::format("LIMIT kind {} is not a limit (0 moves, 1 seconds)", kind));
            ok = false;
        }
        if (value <= 0) {
            result.AddError(line.number, fmt::format("LIMIT value {} must be positive: the level would end before the "
                                                     "first move",
                                                     value));
            ok = false;
        } else if (value > kMaxLimit) {
            result.AddError(
                line.number,
                fmt::format("LIMIT value {} is more than the {} moves or seconds a level may have", value, kMaxLimit));
            ok = false;
        }
        if (!ok) return;
        fields.limitType = static_cast<LIMIT>(kind);
        fields.Limit = value;
    }

    void ReadColorLimit(const LevelLine& line) {
        std::optional<int> value = ReadSingle(line);
        if (!value) return;
        if (*value < kMinColorLimit || *value > kMaxColorLimit) {
            result.AddError(line.number, fmt::format("COLOR LIMIT {} is outside the {} to {} colours the pieces have",
                                                     *value, kMinColorLimit, kMaxColorLimit));
            return;
        }
        fields.colorLimit = *value;
    }

    void ReadStars(const LevelLine& line) {
        auto values = ReadList(line, 3, 3, "one/two/three star scores");
        if (!values) return;
        // All three scores are checked before the first is stored, so a bad line leaves the three
        // old ones together.
        for (int value : *values) {
            if (value < 0 || value > kMaxStarScore) {
                result.AddError(line.number, fmt::format("STARS score {} is outside the 0 to {} a star score may be",
                                                         value, kMaxStarScore));
                return;
            }
        }
        fields.star1 = (*values)[0];
        fields.star2 = (*values)[1];
        fields.star3 = (*values)[2];
    }

    void ReadCollectCount(const LevelLine& line) {
        auto values = ReadList(line, 1, 2, "the goal has two slots");
        if (!values) return;
        for (int value : *values) {
            // Zero passes: a slot may ask for nothing.
            if (value < 0) {
                result.AddError(line.number, fmt::format("COLLECT COUNT {} is negative", value));
                return;
            }
            if (value > kMaxCollectCount) {
                result.AddError(line.number,
                                fmt::format("COLLECT COUNT {} is more than the {} pieces a goal may ask for", value,
                                            kMaxCollectCount));
                return;
            }
        }
        fields.ingrCountTarget[0] = (*values)[0];
        // With a single value the second slot keeps the count it held before this line.
        if (values->size() > 1) fields.ingrCountTarget[1] = (*values)[1];
    }

    void ReadCollectItems(const LevelLine& line) {
        // Reading goes on after this error so that faults in the values are reported too. The
        // error itself is enough for ReadLevelText to refuse the file.
        if (!sawMode) {
            result.AddError(line.number,
                            "COLLECT ITEMS comes before MODE, so it would be read against the goal of the "
                            "level played before");
        }
        auto values = ReadList(line, 1, 2, "the goal has two slots");
        if (!values) return;
        // Score and block goals collect no items, so the values are dropped here. They have still
        // been checked for number and count, but not for range.
        if (fields.target != Target::COLLECT && fields.target != Target::INGREDIENT) return;
        bool collect = fields.target == Target::COLLECT;
        // The highest valid number depends on the goal. These enumerators must stay the last of
        // their kinds, or the check would refuse items added after them.
        int highest = collect ? static_cast<int>(CollectItems::Item6) : static_cast<int>(Ingredients::Ingredient2);
        for (int value : *values) {
            if (value < 0 || value > highest) {
                result.AddError(line.number,
                                fmt::format("COLLECT ITEMS {} is not {} (0 to {})", value,
                                            collect ? "a colour to collect" : "an ingredient kind", highest));
                return;
            }
        }
        // ReadList let through at most two values, which keeps slot at 0 or 1. A slot without a
        // value keeps its old item.
        for (size_t slot = 0; slot < values->size(); ++slot) {
            if (collect) {
                fields.collectItems[slot] = static_cast<CollectItems>((*values)[slot]);
            } else {
                fields.ingrTarget[slot] = static_cast<Ingredients>((*values)[slot]);
            }
        }
    }

    void ReadGridLine(const LevelLine& line) {
        // Counted before the early returns below, so blank and faulty lines use up a row as well.
        // With a blank second line, the third grid line still fills row index 2 and the rows below
        // don't shift up.
        int row = gridRow++;
        std::vector<std::string_view> tokens = SplitGridTokens(line.text);
        // A line of spaces still counts as a row but writes no cell, so it can never overrun.
        if (tokens.empty()) return;
        // A misspelled keyword arrives here as a grid line, and its leading letter gives it away.
        // This test precedes the SIZE tests so that a mistyped SIZE line is named as such, not
        // reported as a row without a board.
        std::string_view trimmed = engine::TrimSpace(line.text);
        if (!trimmed.empty() && ((trimmed.front() >= 'A' && trimmed.front() <= 'Z') ||
                                 (trimmed.front() >= 'a' && trimmed.front() <= 'z'))) {
            result.AddError(line.number, fmt::format("'{}' is neither a keyword line (MODE, SIZE, LIMIT, COLOR LIMIT, "
                                                     "STARS, COLLECT COUNT, COLLECT ITEMS, each followed by a space) "
                                                     "nor a grid row",
                                                     trimmed));
            return;
        }
        if (!sawSize) {
            result.AddError(line.number, "grid row comes before SIZE, so it has no board to describe");
            return;
        }
        if (!boardKnown) return;  // the broken SIZE line has been reported
        // row counts from 0 and the messages from 1: on a board of 7 rows, index 7 is refused as
        // grid row 8.
        if (row >= fields.maxRows) {
            result.AddError(line.number,
                            fmt::format("grid row {} lies beyond the board's {} rows", row + 1, fields.maxRows));
            return;
        }
        // Too many cells would spill into the next row's records. Fewer are fine, as the remaining
        // cells stay plain.
        if (static_cast<int>(tokens.size()) > fields.maxCols) {
            result.AddError(line.number, fmt::format("grid row {} has {} cells but the board has {} columns", row + 1,
                                                     tokens.size(), fields.maxCols));
            return;
        }
        for (size_t col = 0; col < tokens.size(); ++col) {
            std::string_view token = tokens[col];
            if (token.size() < 2) {
                result.AddError(line.number, fmt::format("cell {} '{}' is shorter than two digits", col + 1, token));
                // Goes on with the next cell, so each bad cell in the row gets its own error and
                // the bad one keeps its plain record.
                continue;
            }
            // Just the first two characters are examined; whatever follows them in the token is
            // ignored.
            if (token[0] < '0' || token[0] > '9' || token[1] < '0' || token[1] > '9') {
                result.AddError(line.number,
                                fmt::format("cell {} '{}' does not start with two digits", col + 1, token));
                continue;
            }
            // Cells are stored row by row, the layout AnySwapCanMakeRun also reads: with 9
            // columns, row 2 and column 3 give 2 * 9 + 3 = 21. The row and cell count checks above
            // keep the index inside the array.
            SquareBlocks& record = fields.levelSquaresFile[static_cast<size_t>(row * fields.maxCols) + col];
            // The first digit is the block and the second the obstacle, so "10" stores block 1
            // with obstacle 0.
            record.block = static_cast<SquareTypes>(token[0] - '0');
            record.obstacle = static_cast<SquareTypes>(token[1] - '0');
        }
    }

    LevelFields& fields;
    LevelReadResult& result;
    // Grid lines met so far, including those that wrote nothing.
    int gridRow = 0;
    // Tells that a SIZE line was met, valid or not; boardKnown tells whether it could be used.
    bool sawSize = false;
    bool boardKnown = false;  // the last SIZE line was valid, so levelSquaresFile matches maxCols x maxRows
    int sizeLine = 0;
    bool sawMode = false;
};

}  // namespace

// Errors already in result count as well: they keep the check for a possible run from being made.
void ApplyLevelText(std::string_view text, LevelFields& fields, LevelReadResult& result) {
    LevelTextReader(fields, result).Read(text);
}

LevelReadResult ReadLevelText(std::string_view text, std::string_view fileName, LevelFields& fields) {
    LevelReadResult result;
    result.fileName = std::string(fileName);
    // The copy starts from the current values, which is how fields the file doesn't mention keep
    // what they held, and how a refused file leaves the caller's fields untouched.
    LevelFields candidate = fields;
    ApplyLevelText(text, candidate, result);
    if (!result.HasErrors()) fields = std::move(candidate);
    return result;
}

// Looks at the block digit alone; obstacles add nothing. Three BLOCK cells and two DOUBLEBLOCK
// cells give 3 + 2 * 2 = 7.
int CountTargetBlocks(const LevelFields& fields) {
    int count = 0;
    for (const SquareBlocks& record : fields.levelSquaresFile) {
        if (record.block == SquareTypes::BLOCK) count += 1;
        if (record.block == SquareTypes::DOUBLEBLOCK) count += 2;
    }
    return count;
}

std::string LevelResourcePath(int level) { return fmt::format("Levels/{}", level); }

LevelReadResult ReadLevelGoal(std::string_view text, std::string_view fileName, LevelGoal& goal) {
    // Fresh fields, so nothing from a level read earlier can show up as this file's goal. The
    // whole file is still checked: a bad grid cell withholds the goal even when MODE and LIMIT are
    // valid.
    LevelFields fields;
    LevelReadResult result = ReadLevelText(text, fileName, fields);
    if (result.Ok()) goal = {fields.target, fields.limitType};
    return result;
}

}  // namespace game
