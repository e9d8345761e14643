// The player's swap: direction, legality, the exchange animation, move accounting, the
// specials a swap makes, the special combinations and the swap-back.
#include <cmath>

#include "engine/core/log.h"
#include "engine/time/time.h"
#include "game/board/board.h"
#include "game/board/item.h"
#include "game/board/item_motions.h"
#include "game/board/square.h"

namespace game {

void Item::ResetDrag() {
    dragThis = false;
    switchDirection = {};
    neighborSquare = nullptr;
    switchItem.reset();
}

void Item::SwitchDirection(engine::Vec3 delta) {
    deltaPos = delta;
    if (std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z) <= 0.1f) return;
    float ax = std::fabs(delta.x), ay = std::fabs(delta.y);
    if (ax > ay) switchDirection.x = delta.x > 0 ? 1.0f : -1.0f;
    else if (ay > ax) switchDirection.y = delta.y > 0 ? 1.0f : -1.0f;
    if (switchDirection.x > 0) neighborSquare = square->GetNeighborLeft();
    else if (switchDirection.x < 0) neighborSquare = square->GetNeighborRight();
    else if (switchDirection.y > 0) neighborSquare = square->GetNeighborBottom();
    else if (switchDirection.y < 0) neighborSquare = square->GetNeighborTop();
    if (neighborSquare != nullptr) switchItem = neighborSquare->item;
    // A drag whose swap never started (its piece was switched off) leaves its partner behind;
    // towards the edge there is then a partner but no cell.
    if (switchItem && neighborSquare != nullptr && neighborSquare->type != SquareTypes::WIREBLOCK) {
        StartRoutine(Switching());
    } else ResetDrag();
}

void Item::SetStrippedExtra(engine::Vec3 dir) {
    moveDirection = {dir.x, dir.y};
    nextType = std::fabs(dir.x) > std::fabs(dir.y) ? ItemsTypes::HORIZONTAL_STRIPPED : ItemsTypes::VERTICAL_STRIPPED;
    engine::Log::Info("set striped");
}

engine::Routine Item::AnimateExchange(Item* other, engine::Vec3 myFrom, engine::Vec3 myTo, engine::Vec3 otherFrom,
                                      engine::Vec3 otherTo) {
    // Eases in and out so the pieces start and stop softly within the 0.2 s.
    ExchangeMotion exchange(*this, other->Self<Item>(), myFrom, myTo, otherFrom, otherTo, engine::Time::time());
    co_await engine::EachFixedStep(exchange);
}

engine::Routine Item::Switching() {
    Board& grid = *board;
    if (switchDirection == engine::Vec3() || neighborSquare == nullptr) {
        ResetDrag();
        co_return;
    }
    Item* partner = switchItem.get();
    Square* target = neighborSquare;
    Square* home = square;
    if (partner == nullptr) {
        ResetDrag();
        co_return;
    }
    Board::DragBlocked = true;
    target->item = Self<Item>();
    home->item = partner->Self<Item>();
    int m1 = static_cast<int>(target->FindMatchesAround(FindSeparating::NONE, 3, nullptr).size());
    int m2 = static_cast<int>(home->FindMatchesAround(FindSeparating::NONE, 3, nullptr).size());
    int total = m1 + m2;
    bool thisItemHaveMatch = m1 > 3 && m2 < 4;
    ItemsTypes a = currentType, b = partner->currentType;
    if ((a == ItemsTypes::BOMB && b != ItemsTypes::INGREDIENT) ||
        (a != ItemsTypes::BOMB && a != ItemsTypes::INGREDIENT && b == ItemsTypes::BOMB)) {
        ++total;
    }
    if (a != ItemsTypes::NONE && b != ItemsTypes::NONE) ++total;
    if (a == ItemsTypes::INGREDIENT && b == ItemsTypes::INGREDIENT) total = 0;

    engine::Vec3 startPos = transform().localPosition;
    engine::Vec3 targetPos = CellPosition(target, 0.3f);
    engine::Vec3 partnerFrom = CellPosition(target, 0.2f);
    engine::Ref<Item> self = Self<Item>();
    engine::Ref<Item> partnerRef = partner->Self<Item>();
    co_await AnimateExchange(partner, startPos, targetPos, partnerFrom, startPos);
    partner = partnerRef.get();
    if (partner == nullptr) {
        ResetDrag();
        Board::DragBlocked = false;
        co_return;
    }
    bool hand = grid.owner().HandBoostArmed();
    bool stands = total > 0 || m2 > 0 || hand;
    if (a == ItemsTypes::INGREDIENT || b == ItemsTypes::INGREDIENT) stands = stands && total + m2 >= 3;
    if (!stands) {
        target->item = partner->Self<Item>();
        home->item = Self<Item>();
        grid.BoardPlaySound("wrongMatch");
        co_await AnimateExchange(partner, targetPos, startPos, startPos, partnerFrom);
        Board::DragBlocked = false;
        ResetDrag();
        co_return;
    }
    if (!hand) {
        grid.owner().SpendMove();
    } else {
        grid.owner().SpendHandBoost();  // the Hand is spent on this swap
    }
    partner->square = home;
    square = target;
    grid.lastDraggedItem = self;
    grid.lastSwitchedItem = partnerRef;

    engine::Vec3 dir = startPos - CellPosition(target, 0.3f);
    if (m1 == 4 || m2 == 4) {
        if (thisItemHaveMatch) {
            SetStrippedExtra(dir);
        } else {
            grid.lastDraggedItem = partnerRef;
            grid.lastSwitchedItem = self;
            partner->SetStrippedExtra(dir);
            if (m1 == 4) SetStrippedExtra(dir);
        }
    }
    if (total >= 5) {
        if (thisItemHaveMatch) {
            if (m1 >= 5) nextType = ItemsTypes::BOMB;
        } else if (m2 >= 5) {
            grid.lastDraggedItem = partnerRef;
            grid.lastSwitchedItem = self;
            partner->nextType = ItemsTypes::BOMB;
            if (m1 >= 5) nextType = ItemsTypes::BOMB;
        }
    }

    if (a != ItemsTypes::INGREDIENT) {
        if (b != ItemsTypes::INGREDIENT) {
            CheckChocoBomb(this, partner);
            if (!(a == ItemsTypes::BOMB && b == ItemsTypes::BOMB)) CheckChocoBomb(partner, this);
        }
        if (IsStriped(currentType) && IsStriped(partner->currentType)) {
            partner->currentType = ItemsTypes::NONE;
            DestroyHorizontal();
            DestroyVertical();
            partner->DestroyItem(false, "", false);
        }
    }
    CheckPackageAndStripped(this, partner);
    CheckPackageAndStripped(partner, this);
    CheckPackageAndPackage(this, partner);
    CheckPackageAndPackage(partner, this);
    if (!(a == ItemsTypes::BOMB && b == ItemsTypes::BOMB)) grid.FindMatches();
    ResetDrag();
}

}  // namespace game
