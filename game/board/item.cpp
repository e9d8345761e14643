// A piece's colour, kind changes and motion.
#include "game/board/item.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "game/board/ai.h"
#include "game/board/board.h"
#include "game/board/item_motions.h"
#include "game/board/square.h"

namespace game {

// A smaller z is nearer the viewer: a cell at z 0 gives -0.2 by default. A swap passes 0.3 for the
// piece that starts it, so that piece slides in front of its partner.
engine::Vec3 Item::CellPosition(const Square* sq, float depth) {
    engine::Vec3 p = sq->transform().localPosition;
    return {p.x, p.y, p.z - depth};
}

void Item::Create(int color, ItemsTypes kind, bool timeBonus) {
    // The handler keeps a Ref and asks it at every event, so an event that arrives after the piece
    // is gone does nothing.
    engine::Ref<Item> self = Self<Item>();
    anim->onEvent = [self](const std::string& name) {
        if (Item* i = self.get()) i->OnAnimEvent(name);
    };
    COLOR = color;
    // Both kinds are set together because Update treats a difference between them as a change to
    // be shown.
    currentType = debugType = kind;
    if (kind == ItemsTypes::INGREDIENT) {
        // Ingredient colours start one above the base, so base + 1 is sprite 0. A colour at or
        // below the base turns into a huge size_t and fails the range check.
        const size_t k = static_cast<size_t>(color - kIngredientColorBase - 1);
        if (k < ingredientItems.size()) sprRenderer->sprite = ingredientItems[k];
    } else {
        ShowSprite(kind);
    }
    if (timeBonus) {
        if (engine::GameObject* bonus = engine::Instantiate("Prefabs/5sec", {}, &gameObject())) {
            // DestroyCor finds the bonus by this name when the piece goes.
            bonus->name = "5sec";
            bonus->transform.localScale = {2, 2, 2};
            bonus->transform.localPosition = {};
        }
    }
    // The scale at creation is the one the breathing swings from.
    xScale = transform().localScale.x;
    yScale = transform().localScale.y;
}

// The colour is stored even when it has no plain sprite; the old sprite then stays.
void Item::SetColor(int col) {
    COLOR = col;
    if (col >= 0 && col < static_cast<int>(items.size())) sprRenderer->sprite = items[static_cast<size_t>(col)];
}

// COLOR is clamped to 0..5 for the look-up only, so 7 shows sprite 5. A missing sprite, or a kind
// without a case such as INGREDIENT, leaves the current one in place.
void Item::ShowSprite(ItemsTypes kind) {
    size_t c = static_cast<size_t>(std::clamp(COLOR, 0, 5));
    switch (kind) {
        case ItemsTypes::VERTICAL_STRIPPED:
            if (c < stripedItems.size()) sprRenderer->sprite = stripedItems[c].vertical;
            break;
        case ItemsTypes::HORIZONTAL_STRIPPED:
            if (c < stripedItems.size()) sprRenderer->sprite = stripedItems[c].horizontal;
            break;
        case ItemsTypes::PACKAGE:
            if (c < packageItems.size()) sprRenderer->sprite = packageItems[c];
            break;
        case ItemsTypes::BOMB:
            if (!bombItems.empty()) sprRenderer->sprite = bombItems[0];
            break;
        case ItemsTypes::NONE:
            if (c < items.size()) sprRenderer->sprite = items[c];
            break;
        default: break;
    }
}

void Item::ChangeType(int color, ItemsTypes kind) {
    if (gameObject().IsPendingDestroy()) return;
    if (kind == ItemsTypes::NONE || kind == ItemsTypes::INGREDIENT) {
        // A recolour (the deal, a reshuffle, a boost): no animation, the new sprite at once.
        COLOR = color;
        currentType = debugType = kind;
        ShowSprite(kind);
        return;
    }
    StartRoutine(ChangeTypeCor(color, kind));
}

// Rules data changes before the wait and the sprite after it. While the appear animation runs,
// nextType holds the new kind; it returns to NONE once the sprite is shown.
engine::Routine Item::ChangeTypeCor(int color, ItemsTypes kind) {
    Board& grid = *board;
    nextType = kind;
    anim->SetTrigger("appear");
    grid.BoardPlaySound(kind == ItemsTypes::PACKAGE ? "appearPackage" : "appearStipedColorBomb");
    // The kind is the piece's from now on, whatever its animation still shows.
    COLOR = color;
    currentType = debugType = kind;
    // A piece destroyed meanwhile must also end the wait, as its appear event may not come any
    // more.
    co_await engine::FixedStepUntil([this] { return appeared || destroying; });
    if (destroying) co_return;
    ShowSprite(kind);
    nextType = ItemsTypes::NONE;
    if (kind == ItemsTypes::PACKAGE) anim->SetBool("package_idle", true);
}

// Reached through the animation event of the same name; setting appeared releases the wait in
// ChangeTypeCor.
void Item::SetAppeared() {
    appeared = true;
    StartIdleAnim();
    if (currentType == ItemsTypes::PACKAGE) anim->SetBool("package_idle", true);
}

void Item::StartIdleAnim() {
    if (idleStarted_) return;
    // Set before the active check, so a piece that is switched off at its first call doesn't start
    // breathing on a later one.
    idleStarted_ = true;
    // Like a routine started now: nothing while switched off, the first breath at the next
    // fixed step.
    if (!gameObject().activeInHierarchy()) return;
    breathing_ = true;
    breathHigh_ = xScale;
    breathLow_ = xScale - 0.05f;
    breathSpeed_ = engine::LooksRandom::Range(0.02f, 0.07f);
    shrinking_ = true;
    breathStep_ = engine::Time::fixedStepCount();
}

void Item::FixedUpdate() { Breathe(); }

void Item::SkipFrames(int, float, float) { Breathe(); }

// Both FixedUpdate and SkipFrames come here. breathStep_ records the steps already done, so a
// second call within the same step changes nothing.
void Item::Breathe() {
    const int64_t now = engine::Time::fixedStepCount();
    if (!breathing_ || breathStep_ >= now) return;
    // Step by step, so a catch-up after jumped frames lands exactly where stepping would.
    const float step = engine::Time::fixedDeltaTime * breathSpeed_;
    // Width and height move in opposite directions by the same amount. At speed 0.05 and a 0.02 s
    // step that is 0.001 a step, about 50 steps for the 0.05 swing. Only xScale is tested against
    // the limits, and the step that turns the direction leaves the scale alone.
    for (; breathStep_ < now; ++breathStep_) {
        if (shrinking_) {
            if (xScale > breathLow_) {
                xScale -= step;
                yScale += step;
            } else {
                shrinking_ = false;
            }
        } else {
            if (xScale < breathHigh_) {
                xScale += step;
                yScale -= step;
            } else {
                shrinking_ = true;
            }
        }
    }
    transform().localScale = {xScale, yScale, 1};
}

void Item::StartFallRoutine(Square* target, bool animate) {
    if (gameObject().activeInHierarchy()) {
        // A piece that falls again (a slide after its drop) goes on from where it is.
        StopRoutine(fallRoutine_);
        fallRoutine_ = StartRoutine(FallingCor(target, animate));
        return;
    }
    // A switched-off board runs no routines: the piece lands in place at once.
    transform().localPosition = CellPosition(target);
    falling = false;
    justCreatedItem = false;
}

// The final position is written after the motion, so the piece rests exactly on its cell whatever
// the last step left.
engine::Routine Item::FallingCor(Square* target, bool animate) {
    falling = true;
    double startTime = engine::Time::time();
    engine::Vec3 start = transform().localPosition;
    engine::Vec3 goal = CellPosition(target);
    float distance = engine::Vec3::Distance(start, goal);
    // Half a unit or less is snapped without slide or sound. This also keeps a zero distance out
    // of FallMotion, which divides by it.
    if (distance > 0.5f) {
        FallMotion fall(*this, target, start, startTime, distance);
        co_await engine::EachFixedStep(fall);
    }
    transform().localPosition = CellPosition(target);
    if (distance > 0.5f && animate) {
        anim->SetTrigger("stop");
        board->BoardPlaySound("drop", -1);
    }
    falling = false;
    justCreatedItem = false;
}

// The old cell is cleared only if it still holds this piece. In a swap A enters B's cell first;
// when B then moves, that cell already holds A and must keep it. Releasing before taking also
// makes a move to the same cell harmless, and a null target just takes the piece off its cell.
void Item::MoveToSquare(Square* target) {
    if (square != nullptr && square->item == this) square->item.reset();
    square = target;
    if (target != nullptr) target->item = Self<Item>();
}

Item* Item::GetLeftItem() const {
    Square* l = square ? square->GetNeighborLeft() : nullptr;
    return l ? l->GetItem() : nullptr;
}

Item* Item::GetTopItem() const {
    Square* t = square ? square->GetNeighborTop() : nullptr;
    return t ? t->GetItem() : nullptr;
}

void Item::PlayDestroyAnimation(const std::string& anim_name) { anim->SetTrigger(anim_name); }

void Item::SmoothDestroy() { StartRoutine(SmoothDestroyCor()); }

// The Ref is a parameter because parameters are copied into the coroutine's frame, whereas
// captures would die with the temporary lambda before the routine resumes. Only the sprite
// changes, not COLOR.
void Item::GenRandomSprite() {
    StartRoutine([](engine::Ref<Item> self) -> engine::Routine {
        co_await engine::FixedStep();
        if (Item* i = self.get(); i != nullptr && !i->items.empty()) {
            i->sprRenderer->sprite =
                i->items[static_cast<size_t>(engine::LooksRandom::Range(0, static_cast<int>(i->items.size())))];
        }
    }(Self<Item>()));
}

engine::Vec3 Item::GetDeltaPositionFromSquare(Square* sq, engine::Vec3 delta) const {
    // The delta is press point minus pointer, as in Update, so subtracting it moves the piece with
    // the pointer.
    engine::Vec3 p = sq->WorldPosition() - delta;
    p.z -= 0.3f;
    float x0 = sq->GetNeighborLeft(true)->WorldPosition().x, x1 = sq->GetNeighborRight(true)->WorldPosition().x;
    float y0 = sq->GetNeighborBottom(true)->WorldPosition().y, y1 = sq->GetNeighborTop(true)->WorldPosition().y;
    // std::clamp needs its lower bound first, so the neighbours' coordinates are sorted; the piece
    // can't be dragged beyond the adjacent cells.
    p.x = std::clamp(p.x, std::min(x0, x1), std::max(x0, x1));
    p.y = std::clamp(p.y, std::min(y0, y1), std::max(y0, y1));
    return p;
}

void Item::OnAnimEvent(const std::string& name) {
    if (name == "SetAppeared") SetAppeared();
    else if (name == "SetAnimationDestroyingFinished") SetAnimationDestroyingFinished();
}

void Item::Update() {
    COLORView = COLOR;
    // A kind picked in the inspector is shown; the rules keep the piece they know.
    if (currentType != ItemsTypes::INGREDIENT && currentType != debugType) ChangeType(COLOR, debugType);
    if (dragThis && engine::Camera::main() != nullptr) {
        // Pressed at x 2.0 with the pointer now at 2.3, the delta is -0.3: negative x means a drag
        // to the right.
        deltaPos = mousePos - engine::Camera::main()->ScreenToWorldPoint(engine::Input::mousePosition());
        if (switchDirection == engine::Vec3()) SwitchDirection(deltaPos);
    }
}

}  // namespace game

namespace game {

// The AI and the cell refer to the piece from outside, so both are cleared here, the cell only if
// no other piece has taken it.
void Item::OnDestroy() {
    if (AI* ai = AI::THIS) {
        std::erase(ai->nextMoveItems, this);
        if (ai->tipItem == this) ai->tipItem = nullptr;
    }
    if (square != nullptr && square->item == this) square->item.reset();
}

}  // namespace game
