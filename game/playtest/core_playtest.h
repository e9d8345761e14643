#pragma once
// One playtest run on the rules core: the level read from its file, played by a bot from its
// start to its result with no scene. Runs are as cheap as the rules, so a process plays many.
#include <cstdint>
#include <string>

#include "game/rules/level_fields.h"

#include "game/playtest/playtest_session.h"

namespace game {

// The fields of level `level` as the core playtest read them from `assets` (empty fields when
// it could not).
LevelFields CoreLevelFields(const std::string& assets, int level);

// Plays `level` once with the rules seeded by `seed`; the report has the fields of a scene run.
PlaytestRun PlayLevelOnCore(int level, uint64_t seed, const PlaytestOptions& options);

}  // namespace game
