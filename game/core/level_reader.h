#pragma once
// Reading a level file into the game flow's fields. The game trusts nothing in a file: a
// file that would put a cell outside the board, or that the lint calls broken in any other
// way, is refused as a whole and the fields keep what they held.
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/level_fields.h"

namespace game {

// Largest board side. The in-level camera has one fixed size, tuned to a 9 x 9 field, and the
// board is never scaled to fit, so a wider or taller board would run off a portrait screen.
inline constexpr int kMaxBoardSide = 9;
// Colours 0..5 are the six fruits that have pieces, and CollectItems names no seventh. Fewer
// than two colours cannot fill a board without ready-made runs of three, and the recolouring
// that removes such runs would never end.
inline constexpr int kMinColorLimit = 2;
inline constexpr int kMaxColorLimit = 6;
// Moves or seconds of a LIMIT line (and of the designers' default limit). The longest shipped
// level has 110; more than this is a typing slip, and it bounds the score a level can make.
inline constexpr int kMaxLimit = 1000;
// Star scores: the shipped levels ask for at most 65,100. The progress bar places a star at
// starScore * 100 / star3 in int, which this keeps from overflowing.
inline constexpr int kMaxStarScore = 10'000'000;
// Pieces a COLLECT COUNT slot can ask for.
inline constexpr int kMaxCollectCount = 10'000;

enum class LevelProblemSeverity { Warning, Error };

struct LevelProblem {
    int line = 0;  // 1-based physical line; 0 for a problem with the file itself (unreadable)
    LevelProblemSeverity severity = LevelProblemSeverity::Error;
    std::string reason;
};

struct LevelReadResult {
    std::string fileName;
    std::vector<LevelProblem> problems;

    bool HasErrors() const;
    bool Ok() const { return !HasErrors(); }
    void AddError(int line, std::string reason);
    void AddWarning(int line, std::string reason);
    // "FILE:LINE: error: reason" (or "FILE: error: reason" for line 0).
    std::string Format(const LevelProblem& problem) const;
    // Every problem formatted, in order, one per line with a trailing line feed.
    std::string FormatAll() const;
};

// Applies the file to `fields` as the game reads it: lines it does not contain leave their
// fields as they were. On any error nothing of `fields` changes. Only errors are reported;
// the lint adds the warnings.
LevelReadResult ReadLevelText(std::string_view text, std::string_view fileName, LevelFields& fields);

// The reading step itself, writing straight into `fields` and appending its errors to
// `result`. Values that fail a check are skipped, never written outside levelSquaresFile, so
// `fields` is partly updated on error. For the lint and for ReadLevelText; the game calls
// ReadLevelText.
void ApplyLevelText(std::string_view text, LevelFields& fields, LevelReadResult& result);

// Block layers the BLOCKS goal has to clear: one per BLOCK cell, two per DOUBLEBLOCK cell.
int CountTargetBlocks(const LevelFields& fields);

// The resource that holds level `level`: "Levels/27" for level 27.
std::string LevelResourcePath(int level);

// What a level node on the map shows.
struct LevelGoal {
    Target tar = Target::SCORE;
    LIMIT limitType = LIMIT::MOVES;
};

// The goal kind (MODE) and limit kind (LIMIT) of a level file, checked as ReadLevelText
// checks it: a file the game would refuse gives no goal (`goal` keeps what it held) and the
// result says why. A file without a MODE or LIMIT line shows a score goal or moves, as the
// first level the game reads would.
LevelReadResult ReadLevelGoal(std::string_view text, std::string_view fileName, LevelGoal& goal);

}  // namespace game
