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

engine::Vec3 Item::CellPosition(const Square* sq, float depth) {
    engine::Vec3 p = sq->transform().localPosition;
    return {p.x, p.y, p.z - depth};
}

void Item::Create() {
    engine::Ref<Item> self = Self<Item>();
    anim->onEvent = [self](const std::string& name) {
        if (Item* i = self.get()) i->OnAnimEvent(name);
    };
    falling = true;
    GenColor(-1, false);
    if (nextType != ItemsTypes::NONE) {
        currentType = debugType = nextType;
        nextType = ItemsTypes::NONE;
        transform().localPosition = CellPosition(square);
        falling = false;
    } else if (board->level().limitType == LIMIT::TIME && engine::Random::Range(0, 28) == 1) {
        if (engine::GameObject* bonus = engine::Instantiate("Prefabs/5sec", {}, &gameObject())) {
            bonus->name = "5sec";
            bonus->transform.localScale = {2, 2, 2};
            bonus->transform.localPosition = {};
        }
    }
    xScale = transform().localScale.x;
    yScale = transform().localScale.y;
}

void Item::GenColor(int exceptColor, bool onlyNONEType) {
    Board& grid = *board;
    int row = square->row;
    int col = square->col;
    std::vector<int> allowed;
    for (int c = 0; c < grid.level().colorLimit; ++c) {
        bool blocked = false;
        if (col >= 2) {
            Square* l = square->GetNeighborLeft();
            if (l && l->GetItem() && l->GetItem()->COLOR == c && l->CanGoInto()) blocked = true;
        }
        if (!blocked && col < grid.maxCols() - 1) {
            Square* r = square->GetNeighborRight();
            if (r && r->GetItem() && r->GetItem()->COLOR == c && r->CanGoOut()) blocked = true;
        }
        if (!blocked) {
            Square* b = square->GetNeighborBottom();
            if (b && b->GetItem() && b->GetItem()->COLOR == c && b->CanGoOut()) blocked = true;
        }
        if (c == exceptColor) blocked = true;
        if (!blocked) allowed.push_back(c);
    }
    int r = engine::Random::Range(0, std::max(1, grid.level().colorLimit));
    int chosen = allowed.empty()
                     ? r
                     : allowed[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(allowed.size())))];
    if (chosen >= 0 && chosen < static_cast<int>(items.size()))
        sprRenderer->sprite = items[static_cast<size_t>(chosen)];
    if (nextType != ItemsTypes::NONE && nextType != ItemsTypes::INGREDIENT) {
        ShowSprite(nextType);
        return;
    }
    if (grid.level().target == Target::INGREDIENT) {
        for (int slot = 0; slot < 2; ++slot) {
            Ingredients kind = grid.level().ingrTarget[static_cast<size_t>(slot)];
            if (kind != Ingredients::Ingredient1 && kind != Ingredients::Ingredient2) continue;
            if (engine::Random::Range(0, std::max(1, grid.level().Limit)) != 0) continue;
            if (row + 1 >= grid.maxRows() || onlyNONEType) continue;
            std::vector<Item*> onBoard = grid.GetIngredients(slot);
            if (static_cast<int>(onBoard.size()) >= grid.level().ingrCountTarget[static_cast<size_t>(slot)]) continue;
            StartFallRoutine(square, true);
            currentType = debugType = ItemsTypes::INGREDIENT;
            COLOR = kIngredientColorBase + static_cast<int>(kind);
            sprRenderer->sprite = ingredientItems[static_cast<size_t>(slot)];
            return;
        }
    }
    StartFallRoutine(square, true);
    COLOR = chosen;
}

void Item::SetColor(int col) {
    COLOR = col;
    if (col >= 0 && col < static_cast<int>(items.size())) sprRenderer->sprite = items[static_cast<size_t>(col)];
}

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

void Item::ChangeType() {
    if (!gameObject().IsPendingDestroy()) StartRoutine(ChangeTypeCor());
}

engine::Routine Item::ChangeTypeCor() {
    Board& grid = *board;
    if (IsStriped(nextType)) {
        anim->SetTrigger("appear");
        grid.BoardPlaySound("appearStipedColorBomb");
    } else if (nextType == ItemsTypes::PACKAGE) {
        anim->SetTrigger("appear");
        grid.BoardPlaySound("appearPackage");
    } else if (nextType == ItemsTypes::BOMB) {
        anim->SetTrigger("appear");
        grid.BoardPlaySound("appearStipedColorBomb");
        COLOR = kBombColor;
    }
    co_await engine::FixedStepUntil([this] { return appeared; });
    if (nextType == ItemsTypes::NONE) co_return;
    ShowSprite(nextType);
    currentType = debugType = nextType;
    nextType = ItemsTypes::NONE;
}

void Item::SetAppeared() {
    appeared = true;
    StartIdleAnim();
    if (currentType == ItemsTypes::PACKAGE) anim->SetBool("package_idle", true);
}

void Item::StartIdleAnim() {
    if (idleStarted_) return;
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

void Item::Breathe() {
    const int64_t now = engine::Time::fixedStepCount();
    if (!breathing_ || breathStep_ >= now) return;
    // Step by step, so a catch-up after jumped frames lands exactly where stepping would.
    const float step = engine::Time::fixedDeltaTime * breathSpeed_;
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

void Item::StartFalling() {
    if (!falling) StartFallRoutine(square, true);
}

void Item::StartFallRoutine(Square* target, bool animate) {
    if (gameObject().activeInHierarchy()) {
        StartRoutine(FallingCor(target, animate));
        return;
    }
    // A switched-off board runs no routines: the piece lands in place at once.
    transform().localPosition = CellPosition(target);
    falling = false;
    justCreatedItem = false;
}

engine::Routine Item::FallingCor(Square* target, bool animate) {
    falling = true;
    double startTime = engine::Time::time();
    engine::Vec3 start = transform().localPosition;
    engine::Vec3 goal = CellPosition(target);
    float distance = engine::Vec3::Distance(start, goal);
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

void Item::CheckNeedToFall(Square* target) {
    target->item = Self<Item>();
    if (square != nullptr && square->item == this) square->item.reset();
    square = target;
}

bool Item::GetNearEmptySquares() {
    Board& grid = *board;
    bool moved = false;
    auto tryCell = [&](int dc) {
        int row = square->row;
        int col = square->col;
        if (row >= grid.maxRows() - 1) return;
        if (dc > 0 && col >= grid.maxCols() - 1) return;
        if (dc < 0 && col <= 0) return;
        Square* s = grid.GetSquare(col + dc, row + 1, false);
        if (s == nullptr || !s->CanGoInto() || s->item) return;
        CheckNeedToFall(s);
        StartFallRoutine(s, true);
        moved = true;
    };
    tryCell(+1);
    tryCell(-1);
    return moved;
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
    engine::Vec3 p = sq->WorldPosition() - delta;
    p.z -= 0.3f;
    float x0 = sq->GetNeighborLeft(true)->WorldPosition().x, x1 = sq->GetNeighborRight(true)->WorldPosition().x;
    float y0 = sq->GetNeighborBottom(true)->WorldPosition().y, y1 = sq->GetNeighborTop(true)->WorldPosition().y;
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
    if (currentType != ItemsTypes::INGREDIENT && currentType != debugType) {
        nextType = debugType;
        ChangeType();
    }
    if (dragThis && engine::Camera::main() != nullptr) {
        deltaPos = mousePos - engine::Camera::main()->ScreenToWorldPoint(engine::Input::mousePosition());
        if (switchDirection == engine::Vec3()) SwitchDirection(deltaPos);
    }
}

}  // namespace game

namespace game {

void Item::OnDestroy() {
    if (AI* ai = AI::THIS) {
        std::erase(ai->nextMoveItems, this);
        if (ai->tipItem == this) ai->tipItem = nullptr;
    }
    if (square != nullptr && square->item == this) square->item.reset();
}

}  // namespace game
