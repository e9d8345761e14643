// Level files may come from anyone: the reader and lint must never crash, hang or touch
// memory outside the board, a refused file must leave the fields untouched, and the numbers of
// an accepted one stay within their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "game/core/level_lint.h"
#include "game/core/level_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);

    game::LevelFields fields;
    fields.levelSquaresFile.assign(81, {});
    const game::LevelFields before = fields;
    game::LevelReadResult read = game::ReadLevelText(text, "fuzz", fields);
    if (!read.Ok() && !(fields == before)) std::abort();
    if (read.Ok() && fields.levelSquaresFile.size() != static_cast<size_t>(fields.maxCols * fields.maxRows))
        std::abort();
    (void)game::CountTargetBlocks(fields);
    if (read.Ok() && fields.star3 > 0) {
        // What the score bar computes from an accepted file must stay inside int (UBSan says if not).
        volatile int percent = fields.star1 * 100 / fields.star3;
        (void)percent;
        if (fields.star3 > game::kMaxStarScore || fields.Limit > game::kMaxLimit) std::abort();
    }

    game::LevelReadResult lint = game::LintLevelText(text, "fuzz");
    // Lint is the stricter of the two: whatever the reader refuses, lint reports as an error.
    if (!read.Ok() && lint.Ok()) std::abort();
    (void)lint.FormatAll();
    // The map's goal icon refuses exactly the files the game refuses.
    game::LevelGoal goal;
    if (game::ReadLevelGoal(text, "fuzz", goal).Ok() != read.Ok()) std::abort();
    engine::Log::Clear();
    return 0;
}
