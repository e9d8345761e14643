// The flow's answers to its board: the moves and seconds it spends and gives, the points and
// goal counts of what it destroys, its sounds and the state it asks for.
#include "game/core/level_manager.h"

namespace game {

void LevelManager::GenerateLevel() {
    const size_t cells = static_cast<size_t>(maxCols * maxRows);
    if (levelSquaresFile.size() != cells) levelSquaresFile.resize(cells);
    board.GenerateLevel();
}

void LevelManager::SpendMove() { progress.SpendMove(); }

void LevelManager::AddLimit(int amount) { progress.AddLimit(amount); }

void LevelManager::SpendHandBoost() { SetActivatedBoost(nullptr); }

void LevelManager::PieceScored(engine::Vec3 at, int color) { PopupScore(scoreForItem, at, color); }

void LevelManager::CellHit(SquareTypes kind, engine::Vec3 at) {
    switch (kind) {
        case SquareTypes::BLOCK:
            PopupScore(scoreForBlock, at, 0);
            progress.BlockLayerCleared();
            break;
        case SquareTypes::WIREBLOCK: PopupScore(scoreForWireBlock, at, 0); break;
        case SquareTypes::SOLIDBLOCK: PopupScore(scoreForSolidBlock, at, 0); break;
        case SquareTypes::THRIVING: PopupScore(scoreForThrivingBlock, at, 0); break;
        default: break;
    }
}

void LevelManager::PiecesGenerated() { Raise(OnLevelLoaded); }

void LevelManager::PlaySound(const std::string& name, int index) { hooks.playSound(name, index); }

}  // namespace game
