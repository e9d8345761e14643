#pragma once
// The level designer's check of a level file: every error the game's reader refuses a file
// for, plus warnings for files that load but play wrongly (a goal that can never be met or
// is met at once, lines that do nothing, star scores out of order).
#include <string_view>

#include "game/core/level_reader.h"

namespace game {

// Lints one file's text as if it were the first level read, so nothing carries over into it.
// Problems come in line order; `fileName` only labels the messages.
LevelReadResult LintLevelText(std::string_view text, std::string_view fileName);

}  // namespace game
