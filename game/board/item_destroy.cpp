// A piece leaving the board: the explosion or the animation of its kind, the time bonus flying
// off, and the quiet fade of a reshuffle.
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/time/time.h"
#include "game/board/board.h"
#include "game/board/board_effects.h"
#include "game/board/item.h"
#include "game/board/square.h"

namespace game {

namespace {

// Returns null if the prefab gives no object. The burst and the animator are both optional, and
// the effect removes itself after life seconds, so callers needn't keep the pointer.
engine::GameObject* SpawnEffect(const char* path, engine::Vec3 worldPos, int color, float life) {
    engine::GameObject* fx = engine::Instantiate(path, worldPos);
    if (fx == nullptr) return nullptr;
    fx->transform.SetPosition({worldPos.x, worldPos.y, worldPos.z - 0.5f});
    if (auto* b = fx->GetComponent<ParticleBurst>()) b->Restart(PieceColor(color));
    if (auto* a = fx->GetComponent<engine::Animator>()) a->Play("pop");
    engine::Destroy(fx, life);
    return fx;
}

// The longest a destroy animation is waited for before the piece goes anyway.
constexpr float kLongestDestroy = 1.0f;

}  // namespace

// The first call wins, because destroying blocks later ones, also after SmoothDestroyCor has
// begun. The cell is freed at once, so another piece can take it while this one still plays its
// animation.
void Item::DestroyItem(bool /*showScore*/, const std::string& /*anim_name*/, bool explEffect) {
    if (destroying || gameObject().IsPendingDestroy()) return;
    destroying = true;
    if (square != nullptr && square->item == this) square->item.reset();
    StartRoutine(DestroyCor(explEffect));
}

engine::Routine Item::DestroyCor(bool explEffect) {
    Board& grid = *board;
    engine::Vec3 at = transform().position();
    anim->SetTrigger("destroy");
    // A package waits 0.1 s before its firework, a plain piece bursts at once, and other kinds
    // have only the animator's destroy trigger.
    if (currentType == ItemsTypes::PACKAGE) {
        co_await engine::Seconds(0.1f);
        SpawnEffect("Prefabs/Effects/Firework", transform().position(), COLOR, 1.0f);
    } else if (currentType == ItemsTypes::NONE) {
        if (engine::GameObject* expl = grid.GetExplFromPool()) {
            if (auto* ev = expl->GetComponent<ItemAnimEvents>()) ev->item = Self<Item>();
            // The explosion comes from a pool, so scale, position and colour are set afresh for
            // this piece.
            expl->transform.localScale = {0.5f, 0.5f, 1};
            expl->transform.SetPosition({at.x, at.y, at.z - 0.3f});
            if (auto* r = expl->GetComponent<engine::SpriteRenderer>()) r->color = PieceColor(COLOR);
            if (auto* b = expl->GetComponent<ParticleBurst>()) b->Restart(PieceColor(COLOR));
            if (auto* a = expl->GetComponent<engine::Animator>()) a->SetInteger("color", std::clamp(COLOR, 0, 5));
            grid.BoardPlaySound("destroy", -1);
        }
        if (explEffect) SpawnEffect("Prefabs/Effects/Replace", at, COLOR, 1.0f);
    }
    if (engine::Transform* bonus = transform().Find("5sec")) {
        engine::GameObject& b = bonus->gameObject();
        // Detached first, since destroying the piece would take its children along and cut the
        // bonus's one-second flight short.
        bonus->SetParent(nullptr);
        if (auto* a = b.GetComponent<engine::Animator>()) a->Play("5secfly");
        engine::Destroy(&b, 1.0f);
    }
    const double until = engine::Time::time() + kLongestDestroy;
    // Only a plain piece really waits here, for its animation's end or at most one second. For
    // another kind the condition is true from the start.
    co_await engine::FixedStepUntil([this, until] {
        return animationFinished || currentType != ItemsTypes::NONE || engine::Time::time() >= until;
    });
    engine::Destroy(&gameObject());
}

// Marks the piece and frees its cell before the fade, so the board can be refilled during that
// second. The end is timed and needs no animation event.
engine::Routine Item::SmoothDestroyCor() {
    vanishing_ = true;
    destroying = true;
    if (square != nullptr && square->item == this) square->item.reset();
    anim->SetTrigger("disAppear");
    co_await engine::Seconds(1.0f);
    engine::Destroy(&gameObject());
}

}  // namespace game
