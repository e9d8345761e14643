// The board's part of the game scene: its templates, the hint search component and the
// wiring of the flow's board hooks and the board's own calls out to the flow.
#include "game/board/ai.h"
#include "game/board/board_effects.h"
#include "game/board/item.h"
#include "game/core/level_manager.h"
#include "game/scenes/scene_parts.h"

namespace game {

void BuildBoard(GameSceneObjects& objects) {
    RegisterBoardTemplates();
    LevelManager* lm = objects.levelManager;
    if (lm == nullptr) return;
    if (lm->gameObject().GetComponent<AI>() == nullptr) lm->gameObject().AddComponent<AI>();
    FlowHooks& h = lm->hooks;
    h.boardStartUp = [lm] { lm->CreateExplosionPool(); };
    h.resetBoard = [lm] {
        lm->firstSquarePosition = {0, 0};
        lm->squaresArray.assign(static_cast<size_t>(lm->maxRows * lm->maxCols), {});
        LevelManager::DragBlocked = false;
    };
    // The pieces start their routines as they are made, so the field is switched on first.
    h.generateLevel = [lm] {
        if (lm->GameField != nullptr) lm->GameField->SetActive(true);
        lm->GenerateLevel();
    };
    h.generateOutline = [lm] { lm->GenerateOutline(); };
    h.reGenLevel = [lm] { lm->ReGenLevel(); };
    h.checkPossibleCombines = [] { AI::StartSearch(); };
    h.isAllItemsFallDown = [lm] { return lm->IsAllItemsFallDown(); };
    lm->boardHooks.PlaySound = [lm](const std::string& name, int index) { lm->hooks.playSound(name, index); };
    lm->boardHooks.CheckWinLose = [lm] { lm->CheckWinLose(); };
}

}  // namespace game
