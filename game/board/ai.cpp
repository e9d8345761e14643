/*
 * Finds a possible move and pulses its pieces while the player is idle. StartSearch runs
 * CheckPossibleCombines, which waits, calls FindMove and passes nextMoveItems to showTip;
 * showTipCor waits again, pulses the pieces and restarts the search, so the hint repeats until a
 * check along the way ends it.
 */
#include "game/board/ai.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/board/board.h"
#include "game/board/item.h"
#include "game/board/square.h"

namespace game {

bool AI::FindMove() {
    // Cleared before the early returns, so a failed search leaves no old pieces; vDirection keeps
    // its last value.
    nextMoveItems.clear();
    tipItem = nullptr;
    if (board == nullptr) return false;
    const RulesCore& rules = board->rules;
    RulesMove move;
    if (!rules.FindHint(&move)) return false;
    Square* from = board->GetSquare(move.col, move.row, false);
    Item* mover = from != nullptr ? from->GetItem() : nullptr;
    if (mover == nullptr) return false;
    tipItem = mover;
    // Rows count downwards but y points up: dr = 1 becomes y = -1, which the log calls "down".
    vDirection = {static_cast<float>(move.dc), static_cast<float>(-move.dr), 0};
    nextMoveItems.push_back(mover);
    // The two the mover joins at its new cell: along the row or down the column, whichever
    // holds two of its colour next to that cell.
    const int tc = move.col + move.dc, tr = move.row + move.dr;
    const int colour = rules.Piece(move.col, move.row).color;
    auto sameAt = [&](int c, int r) {
        // The mover's old cell is left out, since the mover cannot be its own neighbour.
        if (!rules.On(c, r) || (c == move.col && r == move.row)) return false;
        return rules.HasPiece(c, r) && rules.Piece(c, r).color == colour;
    };
    // Walks outwards both ways from the landing cell, so a mover dropping between two pieces finds
    // one on each side. If neither line holds two, only the mover is listed.
    for (const auto& [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}}) {
        std::vector<Item*> line;
        for (int sgn : {-1, 1}) {
            for (int k = 1; sameAt(tc + sgn * k * dc, tr + sgn * k * dr); ++k) {
                if (Square* s = board->GetSquare(tc + sgn * k * dc, tr + sgn * k * dr, false); s && s->GetItem())
                    line.push_back(s->GetItem());
            }
        }
        if (line.size() >= 2) {
            nextMoveItems.insert(nextMoveItems.end(), line.begin(), line.begin() + 2);
            break;
        }
    }
    return true;
}

engine::Routine AI::CheckPossibleCombines() {
    co_await engine::Seconds(1.0f);
    allowShowTip = true;
    gotTip = false;
    while (board == nullptr) co_await engine::EndOfFrame();
    while (board->owner().gameStatus() != GameState::Playing) co_await engine::EndOfFrame();
    if (Board::DragBlocked || !FindMove()) co_return;
    engine::Log::Info("hint: the piece at ({}, {}) of colour {} moves {}", tipItem->square->col, tipItem->square->row,
                      tipItem->COLOR,
                      vDirection.x > 0 ? "right" : (vDirection.x < 0 ? "left" : (vDirection.y > 0 ? "up" : "down")));
    showTip(nextMoveItems);
}

void AI::showTip(const std::vector<Item*>& list) {
    // Refs, because a piece may be destroyed while showTipCor waits.
    std::vector<engine::Ref<Item>> refs;
    refs.reserve(list.size());
    for (Item* i : list) refs.push_back(i->Self<Item>());
    StartRoutine(showTipCor(std::move(refs)));
}

engine::Routine AI::showTipCor(std::vector<engine::Ref<Item>> list) {
    gotTip = true;
    // Lets one tip wait at a time: a second raises the count to 2, puts it back to 1 and leaves.
    // Every exit must decrement, or later tips stay blocked.
    if (++corCount >= 2) {
        --corCount;
        co_return;
    }
    const int move = board->rules.Moves();
    tipID = move;
    co_await engine::Seconds(1.0f);
    // A changed move count means the hint was found on an older board.
    if (Board::DragBlocked || board->rules.Moves() != tipID) {
        --corCount;
        co_return;
    }
    // All pieces are checked before any is triggered, so the pulse is never partial.
    for (auto& ref : list) {
        if (!ref || ref->destroying) {
            --corCount;
            co_return;
        }
    }
    for (auto& ref : list) ref->anim->SetTrigger("tip");
    co_await engine::Seconds(0);
    // The new search waits a second before it can reach showTipCor, by which time the count below
    // has dropped.
    StartRoutine(CheckPossibleCombines());
    --corCount;
}

void AI::StartSearch(Board& board) {
    // Awake sets THIS on the added component, hence the fresh tests below.
    if (THIS == nullptr) board.host().gameObject().AddComponent<AI>();
    if (THIS != nullptr && THIS->board == nullptr) THIS->board = &board;
    if (THIS != nullptr) THIS->StartRoutine(THIS->CheckPossibleCombines());
}

}  // namespace game
