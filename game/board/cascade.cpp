// The cascade after a move: destroy the groups, let pieces fall and slide, refill, repeat
// until the board is still; then hand the board back to the player.
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/board/ai.h"
#include "game/board/board.h"
#include "game/board/item.h"
#include "game/board/search/combine_manager.h"
#include "game/board/square.h"

namespace game {

using engine::Seconds;

namespace {
// Drives the cascade as a coroutine that repeats destroy, fall and refill rounds until no match,
// slide or queued piece remains, then settles the board and unblocks dragging. Because it pauses
// often and pieces can vanish meanwhile, it holds them as refs and looks them up again after a
// wait. Rounds communicate through destroyAnyway: what is queued late in one round is destroyed at
// the start of the next. The helpers tell it when destruction and falling are over, and the double
// bomb's sweeps finish by calling FindMatches.
std::vector<engine::Ref<Item>> Refs(const std::vector<Item*>& items) {
    std::vector<engine::Ref<Item>> out;
    out.reserve(items.size());
    for (Item* i : items) out.push_back(i ? i->Self<Item>() : engine::Ref<Item>());
    return out;
}
}  // namespace

engine::Routine Board::FallingDown() {
    // A counter rather than a flag, since cascades can overlap. It is matched by the decrement at
    // the end, so any new early exit must decrement it too.
    ++cascadeRunning_;
    bool nearEmptySquareDetected = false;
    int combo = 0;
    if (AI::THIS != nullptr) AI::THIS->allowShowTip = false;
    // Snapshot of the pieces present at the start, used after the last round to find those that
    // lost their cell.
    std::vector<engine::Ref<Item>> it = Refs(GetItems());
    for (auto& ref : it) {
        if (Item* i = ref.get(); i && i->anim && i->anim->currentClip() == "tip") i->anim->Play("idle");
    }
    co_await Seconds(0.1f);
    for (;;) {
        // Destroy step.
        combinedItems.clear();
        for (auto& group : combineManager.GetCombine()) combinedItems.push_back(Refs(group));
        // Counts rounds that found groups, not the groups themselves: two groups destroyed
        // together add one.
        if (!combinedItems.empty()) ++combo;
        // The walk waits between specials, and the end of a won level starts a cascade of its own
        // while this one may still be walking: that one rebuilds combinedItems, so the walk keeps
        // its own copy of this step's groups.
        const std::vector<std::vector<engine::Ref<Item>>> groups = combinedItems;
        for (const auto& group : groups) {
            for (const engine::Ref<Item>& ref : group) {
                Item* item = ref.get();
                if (item == nullptr) continue;
                if (item->currentType != ItemsTypes::NONE) {
                    co_await Seconds(0.1f);
                    // The piece may have been destroyed during the pause, so the pointer taken
                    // before it can't be reused.
                    item = ref.get();
                    if (item == nullptr) continue;
                }
                item->DestroyItem(true, "", false);
            }
        }
        for (auto& ref : destroyAnyway) {
            if (Item* i = ref.get()) i->DestroyItem(true, "", true);
        }
        destroyAnyway.clear();
        if (Item* dragged = lastDraggedItem.get()) {
            // A dragged piece that is about to change type holds the cascade for an extra half
            // second.
            if (dragged->nextType != ItemsTypes::NONE) co_await Seconds(0.5f);
            lastDraggedItem.reset();
        } else {
            lastDraggedItem.reset();
        }
        while (!IsAllDestoyFinished()) co_await Seconds(0.1f);

        // Gravity: each pass moves a piece down at most one real cell.
        for (int pass = 0; pass < 20; ++pass) {
            for (int col = 0; col < maxCols(); ++col) {
                // Bottom row first, so the lower cells have had their turn before the ones above
                // try to drop.
                for (int row = maxRows() - 1; row >= 0; --row) {
                    if (Square* s = GetSquare(col, row, false)) s->FallOut();
                }
            }
        }
        // Skipped when the previous round ended with a slide or a queued piece, so follow-up
        // rounds run faster.
        if (!nearEmptySquareDetected) co_await Seconds(0.2f);
        // Runs after gravity, when ingredients may have reached the bottom. It only queues them;
        // the final check sees the queue and forces another round to destroy them.
        CheckIngredient();
        for (int col = 0; col < maxCols(); ++col) {
            for (int row = maxRows() - 1; row >= 0; --row) {
                Square* s = GetSquare(col, row, false);
                if (s != nullptr && s->type != SquareTypes::NONE && s->GetItem()) s->GetItem()->StartFalling();
            }
        }
        co_await Seconds(0.2f);
        if (!refillDisabled) GenerateNewItems(true);
        // Runs alongside this routine rather than being awaited; the pause and the fall check
        // below hold the cascade meanwhile.
        StartRoutine(RegenMatches(true));
        co_await Seconds(0.1f);
        while (!IsAllItemsFallDown()) co_await Seconds(0.1f);

        // Final check: diagonal slides, waiting ingredients, runs left.
        nearEmptySquareDetected = false;
        for (int col = 0; col < maxCols(); ++col) {
            for (int row = maxRows() - 1; row >= 0; --row) {
                Square* s = GetSquare(col, row, false);
                if (s == nullptr || s->type == SquareTypes::NONE) continue;
                // The scan doesn't stop at the first hit, so every piece gets its
                // GetNearEmptySquares call in this round.
                if (Item* i = s->GetItem(); i && i->GetNearEmptySquares()) nearEmptySquareDetected = true;
            }
        }
        if (!destroyAnyway.empty()) nearEmptySquareDetected = true;
        if (!GetMatches(FindSeparating::NONE, 3).empty() || nearEmptySquareDetected) {
            co_await Seconds(0.1f);
            continue;
        }
        break;
    }

    // End of the cascade.
    std::vector<Item*> now = GetItems();
    for (size_t k = 0; k < it.size() && k < now.size(); ++k) {
        Item* i = it[k].get();
        // A piece from the snapshot that has no cell, or whose cell now holds another piece, is a
        // leftover and would stay visible on the board. Refilled pieces are not in the snapshot
        // and aren't checked.
        if (i != nullptr && !i->destroying && (i->square == nullptr || i->square->GetItem() != i)) {
            engine::Destroy(&i->gameObject());
        }
    }
    // Must come before the reset below: growth is skipped if a thriving block was destroyed during
    // this cascade.
    ThrivingGrowth();
    thrivingBlockDestroyed = false;
    if (owner_.gameStatus() == GameState::Playing && !owner_.CollectedPieceFlying()) owner_.CheckWinLose();
    // Takes at least three rounds with groups. The status is read again because the check above
    // may have changed it.
    if (combo > 2 && owner_.gameStatus() == GameState::Playing) {
        if (!gratzWords.empty()) {
            const int pick = engine::LooksRandom::Range(0, static_cast<int>(gratzWords.size()));
            if (engine::GameObject* word = gratzWords[static_cast<size_t>(pick)].get()) word->SetActive(true);
        }
        combo = 0;
    }
    CheckItemsPositions();
    DragBlocked = false;
    --cascadeRunning_;
    if (owner_.gameStatus() == GameState::Playing) AI::StartSearch(*this);
}

// True when no piece is still playing its destruction, including when there are no pieces. An
// object tagged Item without an Item component counts as unfinished and keeps the cascade waiting.
bool Board::IsAllDestoyFinished() const {
    for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Item")) {
        Item* i = o->GetComponent<Item>();
        if (i == nullptr) return false;
        if (i->destroying && !i->animationFinished) return false;
    }
    return true;
}

bool Board::IsAllItemsFallDown() const {
    // During the pre-win animations everything counts as landed, so the cascade doesn't wait for
    // falls.
    if (owner_.gameStatus() == GameState::PreWinAnimations) return true;
    for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Item")) {
        Item* i = o->GetComponent<Item>();
        if (i == nullptr || i->falling) return false;
    }
    return true;
}

// Also answers true throughout the pre-win animations, whether or not an ingredient is moving.
bool Board::IsIngredientFalling() const {
    if (owner_.gameStatus() == GameState::PreWinAnimations) return true;
    for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Item")) {
        Item* i = o->GetComponent<Item>();
        if (i != nullptr && i->falling && i->currentType == ItemsTypes::INGREDIENT) return true;
    }
    return false;
}

// Falling pieces are snapped too, so the cascade calls this only after its wait for falls.
void Board::CheckItemsPositions() {
    for (Item* i : GetItems()) {
        if (i != nullptr && i->square != nullptr) i->transform().localPosition = Item::CellPosition(i->square);
    }
}

void Board::StrippedShow(engine::GameObject& obj, bool horrizontal) {
    engine::GameObject* fx = engine::Instantiate(stripesEffect, obj.transform.position());
    if (fx == nullptr) return;
    engine::Vec3 p = obj.transform.position();
    fx->transform.SetPosition({p.x, p.y, p.z - 0.6f});
    if (!horrizontal) fx->transform.localRotation = 90;
    if (engine::Transform* beam = fx->transform.Find("Beam")) {
        if (auto* a = beam->gameObject().GetComponent<engine::Animator>()) a->Play("sweep");
        // The beam is lightened only when the source is a piece; for other objects it keeps its
        // own colour.
        if (obj.GetComponent<Item>() != nullptr) {
            if (auto* r = beam->gameObject().GetComponent<engine::SpriteRenderer>()) {
                engine::Color c = r->color;
                r->color = engine::Color::Lerp(c, engine::Color(1, 1, 1, 1), 0.5f);
            }
        }
    }
    engine::Destroy(fx, 1.0f);
}

void Board::DestroyItems(bool withoutEffects) {
    for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Item")) {
        Item* i = o->GetComponent<Item>();
        // Special pieces are spared, as are objects already pending destruction.
        if (i == nullptr || i->currentType != ItemsTypes::NONE || o->IsPendingDestroy()) continue;
        if (withoutEffects) i->SmoothDestroy();
        else i->DestroyItem(false, "", false);
    }
}

// Clears columns outwards from col in two parallel sweeps, one column every 0.3 seconds. With 9
// columns and col 3, the right sweep takes columns 3 to 8 and the left takes 2 to 0.
void Board::DestroyDoubleBomb(int col) {
    // Both sweeps are counted before either starts, because one with no columns, such as the left
    // one for col 0, can finish at once.
    ++sweepsRunning_;
    ++sweepsRunning_;
    // The board is a parameter, not a capture: parameters are copied into the coroutine's frame,
    // while captures would die with this local lambda when the function returns.
    auto sweep = [](Board* board, int from, int step, bool startsCascade) -> engine::Routine {
        for (int i = from; i >= 0 && i < board->maxCols(); i += step) {
            for (Item* item : board->GetColumn(i)) {
                if (item != nullptr) item->DestroyItem(true, "", true);
            }
            co_await Seconds(0.3f);
        }
        --board->sweepsRunning_;
        if (startsCascade) board->FindMatches();
    };
    // The longer sweep starts the cascade, so it begins once both are done. In the example 9 - 3 =
    // 6 is more than 3, so the right one does; on a tie it is the left.
    bool rightWider = maxCols() - col > col;
    StartRoutine(sweep(this, col, +1, rightWider));
    StartRoutine(sweep(this, col - 1, -1, !rightWider));
}

// Spreads by at most one cell per call: each eligible neighbour has a one in five chance, and the
// first success ends the search.
void Board::ThrivingGrowth() {
    if (thrivingBlockDestroyed) return;
    for (int col = 0; col < maxCols(); ++col) {
        for (int row = maxRows() - 1; row >= 0; --row) {
            Square* s = GetSquare(col, row, false);
            if (s == nullptr || s->type != SquareTypes::THRIVING) continue;
            for (Square* n : s->GetAllNeghbors()) {
                SquareTypes t = n->type;
                if (t == SquareTypes::NONE || t == SquareTypes::SOLIDBLOCK || t == SquareTypes::UNDESTROYABLE ||
                    t == SquareTypes::THRIVING) {
                    continue;
                }
                // Drawn before the neighbour's cell and piece are checked, so unsuitable
                // neighbours use up a draw too. Moving it would change the random sequence for a
                // given seed.
                int draw = engine::Random::Range(0, 5);
                Item* i = n->GetItem();
                if (draw == 0 && t == SquareTypes::EMPTY && i != nullptr && i->currentType == ItemsTypes::NONE) {
                    CreateObstacles(n->col, n->row, n->gameObject(), SquareTypes::THRIVING);
                    return;
                }
            }
        }
    }
}

}  // namespace game
