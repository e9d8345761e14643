#pragma once
// Plays a scenario on the real game scene, headless, and writes its report. The level is
// started the way the game starts it (prepared, goal banner closed, board built and slid in),
// so the board is in Playing before the first action.
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/render/draw_list.h"
#include "game/playtest/scenario_script.h"

namespace game {

// Exit statuses of `orchardia-lab scenario`.
enum ScenarioResult { kScenarioPassed = 0, kScenarioFailed = 1, kScenarioMalformed = 2, kScenarioUnsettled = 3 };

// assetsRoot: the folder with levels/, sprites/, config/. With a screenshotter and a path, the
// board as it stands at the end is also saved as a PNG picture there.
using ScenarioScreenshotter = std::function<bool(const engine::DrawList&, const std::string&)>;
int RunScenario(const ScenarioScript& script, const std::string& assetsRoot, std::ostream& out, std::ostream& err,
                const ScenarioScreenshotter& screenshotter = nullptr, const std::string& screenshotPath = "");

// The report of the current level, as PRINT writes it.
std::string ScenarioReport();
// True when no swap, cascade, regeneration or effect runs and input is allowed, or when the
// level has left play.
bool BoardSettled();

}  // namespace game
