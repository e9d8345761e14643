// The flow's side of its board: the rules' values for a level, and what the player sees of
// the limit, the score, the goal, the boosts spent and the end of a won level.
#include "game/core/level_manager.h"

namespace game {

void LevelManager::GenerateLevel() {
    const size_t cells = static_cast<size_t>(maxCols * maxRows);
    if (levelSquaresFile.size() != cells) levelSquaresFile.resize(cells);
    board.GenerateLevel();
}

RulesConfig LevelManager::LevelRulesConfig() {
    RulesConfig config;
    config.scoreForItem = scoreForItem;
    config.scoreForBlock = scoreForBlock;
    config.scoreForWireBlock = scoreForWireBlock;
    config.scoreForSolidBlock = scoreForSolidBlock;
    config.scoreForThrivingBlock = scoreForThrivingBlock;
    SpendPreBoosts(config);
    return config;
}

void LevelManager::ShowLimit(int limit) { Limit = limit; }

void LevelManager::ShowMoves(int moves) { moveID = moves; }

void LevelManager::ShowScore(int points, engine::Vec3 at, int color) { PopupScore(points, at, color); }

void LevelManager::ShowBlockCleared() { progress.BlockLayerCleared(); }

void LevelManager::ShowCollected(int slot, engine::GameObject* piece, engine::Vec3 at) {
    if (slot >= 0) progress.CountCollected(slot);
    if (piece != nullptr) CheckCollectedTarget(*piece, slot);
    (void)at;
}

void LevelManager::HandSpent() { SetActivatedBoost(nullptr); }

void LevelManager::PiecesGenerated() { Raise(OnLevelLoaded); }

void LevelManager::PlaySound(const std::string& name, int index) { hooks.playSound(name, index); }

}  // namespace game
