#pragma once
// Plays a scenario on the real game scene, headless, and writes its report. The level is
// started the way the game starts it (prepared, goal banner closed, board built and slid in),
// so the board is in Playing before the first action.
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/render/draw_list.h"
#include "game/board/scenario/scenario_script.h"

namespace game {

// Exit statuses of `orchardia-lab scenario`.
enum ScenarioResult { kScenarioPassed = 0, kScenarioFailed = 1, kScenarioMalformed = 2, kScenarioUnsettled = 3 };

// How the player's touches reach the game. The input part of the game can replace these with
// real pointer events; until then SWAP drags the piece the way the touch handling does
// (refused while the board is locked, outside play, or for a caged piece) and TAP and BOOST
// report that no input handling is present.
struct ScenarioInput {
    std::function<bool(int col, int row, int dc, int dr, std::string& why)> swap;
    std::function<bool(int col, int row, std::string& why)> tap;
    std::function<bool(const std::string& boost, std::string& why)> boost;
};
ScenarioInput& ScenarioInputHandlers();

// assetsRoot: the folder with levels/, sprites/, config/. With a screenshotter and a path, the
// board as it stands at the end is also saved as a PNG picture there.
using ScenarioScreenshotter = std::function<bool(const engine::DrawList&, const std::string&)>;
int RunScenario(const ScenarioScript& script, const std::string& assetsRoot, std::ostream& out, std::ostream& err,
                ScenarioScreenshotter screenshotter = nullptr, const std::string& screenshotPath = "");

// The report of the current level, as PRINT writes it.
std::string ScenarioReport();
// The token of the piece at (col, row) ("." none, "#" a cell that cannot hold one).
std::string PieceToken(int col, int row);
std::string CellToken(int col, int row);
// Puts a piece of the given token into (col, row), replacing what is there.
void SetPieceFromToken(int col, int row, const std::string& token);
// True when no swap, cascade, regeneration or effect runs and input is allowed, or when the
// level has left play.
bool BoardSettled();

}  // namespace game
