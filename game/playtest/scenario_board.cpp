// The scenario's view of the board: its report and whether it has come to rest.
#include <fmt/format.h>

#include "game/board/board_dump.h"
#include "game/core/level_manager.h"
#include "game/playtest/scenario_runner.h"

namespace game {

std::string ScenarioReport() {
    LevelManager& lm = *LevelManager::THIS;
    std::string r;
    r += fmt::format("state {}\n", GameStateName(lm.gameStatus()));
    r += fmt::format("score {}\n", LevelManager::Score);
    r += fmt::format("limit {}\n", lm.Limit);
    r += fmt::format("stars {}\n", lm.stars);
    r += fmt::format("moves {}\n", lm.moveID);
    r += fmt::format("blocks {}\n", lm.TargetBlocks);
    r += fmt::format("collect {} {}\n", lm.ingrCountTarget[0], lm.ingrCountTarget[1]);
    r += "cells\n" + CellRows(lm.board);
    r += "pieces\n" + PieceRows(lm.board);
    return r;
}

bool BoardSettled() {
    LevelManager& lm = *LevelManager::THIS;
    GameState st = lm.gameStatus();
    if (st != GameState::Playing && st != GameState::RegenLevel) return true;
    // The rules are settled once the board has shown all they did; explosions still fading
    // out change nothing.
    return st == GameState::Playing && lm.board.AtRest();
}

}  // namespace game
