// The player's swap: the drag's direction, handed to the board as a swap, and the exchange
// animation the rules' moves are shown with.
#include <cmath>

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
    // The pointer moved against the delta: a positive x went left, a positive y down.
    RulesMove move;
    if (square != nullptr) {
        move.col = square->col;
        move.row = square->row;
    }
    if (switchDirection.x > 0) move.dc = -1;
    else if (switchDirection.x < 0) move.dc = 1;
    else if (switchDirection.y > 0) move.dr = 1;
    else if (switchDirection.y < 0) move.dr = -1;
    if (switchDirection.x > 0) neighborSquare = square ? square->GetNeighborLeft() : nullptr;
    else if (switchDirection.x < 0) neighborSquare = square ? square->GetNeighborRight() : nullptr;
    else if (switchDirection.y > 0) neighborSquare = square ? square->GetNeighborBottom() : nullptr;
    else if (switchDirection.y < 0) neighborSquare = square ? square->GetNeighborTop() : nullptr;
    if (neighborSquare != nullptr) switchItem = neighborSquare->item;
    // A drag whose swap never started (its piece was switched off) leaves its partner behind;
    // towards the edge there is then a partner but no cell.
    if (switchItem && neighborSquare != nullptr && square != nullptr && board != nullptr) board->PlaySwap(move);
    ResetDrag();
}

void Item::Exchange(Item& other, bool back) { StartRoutine(ExchangeCor(other.Self<Item>(), back)); }

engine::Routine Item::ExchangeCor(engine::Ref<Item> other, bool back) {
    Item* partner = other.get();
    if (partner == nullptr || square == nullptr || partner->square == nullptr) co_return;
    // The rules have the pieces in their new cells already: this one slides to its own cell,
    // the partner to the cell this one left.
    const engine::Vec3 myFrom = transform().localPosition;
    const engine::Vec3 myTo = CellPosition(back ? partner->square : square, 0.3f);
    const engine::Vec3 otherFrom = partner->transform().localPosition;
    const engine::Vec3 otherTo = CellPosition(back ? square : partner->square, 0.2f);
    {
        ExchangeMotion exchange(*this, other, myFrom, myTo, otherFrom, otherTo, engine::Time::time());
        co_await engine::EachFixedStep(exchange);
    }
    if (!back || !other) {
        if (square != nullptr) transform().localPosition = CellPosition(square);
        co_return;
    }
    board->BoardPlaySound("wrongMatch");
    ExchangeMotion slideBack(*this, other, myTo, CellPosition(square, 0.3f), otherTo, CellPosition(other->square, 0.2f),
                             engine::Time::time());
    co_await engine::EachFixedStep(slideBack);
    if (square != nullptr) transform().localPosition = CellPosition(square);
    if (other && other->square != nullptr) other->transform().localPosition = CellPosition(other->square);
}

}  // namespace game
