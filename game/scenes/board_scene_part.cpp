// The board's part of the game scene: its templates and the hint search component.
#include "game/board/ai.h"
#include "game/board/board_effects.h"
#include "game/core/level_manager.h"
#include "game/scenes/scene_parts.h"

namespace game {

void BuildBoard(GameSceneObjects& objects) {
    RegisterBoardTemplates();
    LevelManager* lm = objects.levelManager;
    if (lm == nullptr) return;
    AI* hints = lm->gameObject().GetComponent<AI>();
    if (hints == nullptr) hints = &lm->gameObject().AddComponent<AI>();
    hints->board = &lm->board;
}

}  // namespace game
