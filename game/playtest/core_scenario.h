#pragma once
// A scenario played on the rules core alone: its level and pieces, its swaps, taps, boosts and
// waits, and every check of the rules (state, score, limit, stars, moves, blocks, collect,
// pieces, cells, counts). Checks of what is only seen or heard, or stored (played, log,
// stock), belong to the scene and are passed over.
#include <iosfwd>

#include "game/playtest/scenario_runner.h"
#include "game/playtest/scenario_script.h"

namespace game {

// kScenarioPassed or kScenarioFailed, with a line per failed check on `out` and, with
// `report`, the board and counters at the end as the scene's report gives them;
// kScenarioMalformed when the level or the pieces do not fit the core.
int RunScenarioOnCore(const ScenarioScript& script, std::ostream& out, bool report = false);

}  // namespace game
