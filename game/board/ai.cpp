#include "game/board/ai.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/board/board.h"
#include "game/board/item.h"
#include "game/board/square.h"

namespace game {

engine::Routine AI::CheckPossibleCombines() {
    co_await engine::Seconds(1.0f);
    allowShowTip = true;
    gotTip = false;
    while (board == nullptr) co_await engine::EndOfFrame();
    while (board->owner().gameStatus() != GameState::Playing) co_await engine::EndOfFrame();
    Board& grid = *board;
    if (!Board::DragBlocked) {
        bool anyPiece = !engine::GameObject::FindGameObjectsWithTag("Item").empty();
        if (!anyPiece) co_return;
        if (FindMove()) {
            engine::Log::Info(
                "hint: the piece at ({}, {}) of colour {} moves {}", tipItem->square->col, tipItem->square->row,
                tipItem->COLOR,
                vDirection.x > 0 ? "right" : (vDirection.x < 0 ? "left" : (vDirection.y > 0 ? "up" : "down")));
            showTip(nextMoveItems);
            co_return;
        }
        if (!Board::DragBlocked && !gotTip) grid.NoMatches();
    }
    co_await engine::EndOfFrame();
    if (!Board::DragBlocked) StartRoutine(CheckPossibleCombines());
}

void AI::showTip(const std::vector<Item*>& list) {
    std::vector<engine::Ref<Item>> refs;
    refs.reserve(list.size());
    for (Item* i : list) refs.push_back(i->Self<Item>());
    StartRoutine(showTipCor(std::move(refs)));
}

engine::Routine AI::showTipCor(std::vector<engine::Ref<Item>> list) {
    const BoardOwner& owner = board->owner();
    gotTip = true;
    if (++corCount >= 2) {
        --corCount;
        co_return;
    }
    if (Board::DragBlocked && !allowShowTip) {
        --corCount;
        co_return;
    }
    tipID = owner.CurrentMove();
    co_await engine::Seconds(1.0f);
    if (Board::DragBlocked && !allowShowTip && owner.CurrentMove() != tipID) {
        --corCount;
        co_return;
    }
    for (auto& ref : list) {
        if (!ref || ref->destroying) {
            --corCount;
            co_return;
        }
    }
    for (auto& ref : list) ref->anim->SetTrigger("tip");
    co_await engine::Seconds(0);
    StartRoutine(CheckPossibleCombines());
    --corCount;
}

void AI::StartSearch(Board& board) {
    if (THIS == nullptr) board.host().gameObject().AddComponent<AI>();
    if (THIS != nullptr && THIS->board == nullptr) THIS->board = &board;
    if (THIS != nullptr) THIS->StartRoutine(THIS->CheckPossibleCombines());
}

}  // namespace game
