/*
 * Cell behaviour on the board: finding neighbours through the owning board, creating a piece in
 * the cell and taking layers off its stack. GenItem writes both halves of the link between cell
 * and piece. HitTopLayer gets the new kind from its caller; it is not worked out from the layers
 * left. Start reads the board pointer and the cell's place, so both have to be set before it runs.
 */
#include "game/board/square.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/board.h"
#include "game/board/board_effects.h"
#include "game/board/item.h"

namespace game {

namespace {
bool IsSolidKind(SquareTypes t) {
    return t == SquareTypes::SOLIDBLOCK || t == SquareTypes::UNDESTROYABLE || t == SquareTypes::THRIVING;
}
}  // namespace

Square* Square::GetNeighborLeft(bool safe) const {
    // Column -1 is never passed to an unsafe lookup. The right and bottom neighbours have no such
    // check here, so they rely on GetSquare for the far edges.
    if (col == 0 && !safe) return nullptr;
    return board->GetSquare(col - 1, row, safe);
}
Square* Square::GetNeighborRight(bool safe) const { return board->GetSquare(col + 1, row, safe); }
Square* Square::GetNeighborTop(bool safe) const {
    // Rows count downwards, so the top neighbour is row - 1.
    if (row == 0 && !safe) return nullptr;
    return board->GetSquare(col, row - 1, safe);
}
Square* Square::GetNeighborBottom(bool safe) const { return board->GetSquare(col, row + 1, safe); }

std::vector<Square*> Square::GetAllNeghbors() const {
    std::vector<Square*> result;
    for (Square* s : {GetNeighborBottom(), GetNeighborTop(), GetNeighborLeft(), GetNeighborRight()}) {
        if (s != nullptr) result.push_back(s);
    }
    return result;
}

// Only the kind is tested: a cell that already holds a piece, or a WIREBLOCK cell, still passes.
bool Square::CanGoInto() const { return type != SquareTypes::NONE && !IsSolidKind(type); }

bool Square::IsHaveSolidAbove() const {
    // Starts at the cell's own row, and a hole on the way up does not end the search.
    for (int r = row; r >= 0; --r) {
        Square* s = board->GetSquare(col, r, false);
        if (s != nullptr && IsSolidKind(s->type)) return true;
    }
    return false;
}

Item* Square::GenItem(bool falling) {
    if (IsNone()) return nullptr;
    // The piece becomes a sibling of the cell, so its local position is in the same frame as the
    // cell's.
    engine::GameObject* parent = gameObject().transform.parent() ? &gameObject().transform.parent()->gameObject()
                                                                 : nullptr;
    engine::GameObject* obj = engine::Instantiate(board->itemTemplate, {}, parent);
    if (obj == nullptr) return nullptr;
    Item* newItem = obj->GetComponent<Item>();
    obj->transform.localScale = {0.6f, 0.6f, 1};
    newItem->board = board;
    newItem->square = this;
    engine::Vec3 p = Item::CellPosition(this);
    if (falling) {
        p.y += 3;
        // FindMoreMatches reads this flag when the board's onlyFalling is set.
        newItem->justCreatedItem = true;
    }
    obj->transform.localPosition = p;
    item = newItem->Self<Item>();
    return newItem;
}

void Square::HitTopLayer(SquareTypes hit, SquareTypes now) {
    // Layers already gone (a destroyed object) are dropped so a stale handle is never hit.
    std::erase_if(block, [](const engine::Ref<engine::GameObject>& b) { return !b; });
    // Set before the empty check, so the kind changes even when no layer is left to remove.
    type = now;
    if (block.empty()) return;
    engine::GameObject& top = *block.back();
    if (hit == SquareTypes::BLOCK) {
        if (auto* r = top.GetComponent<engine::SpriteRenderer>()) r->SetEnabled(false);
        SpawnLayerFlakes(top, WorldPosition());
    } else {
        board->BoardPlaySound("block_destroy");
        FlyOffTopLayer(top);
    }
    // The object stays alive for 1.5 more seconds so its effect can play, but it leaves the stack
    // now, so the next hit reaches the layer beneath.
    engine::Destroy(&top, 1.5f);
    block.pop_back();
}

void Square::FlyOffTopLayer(engine::GameObject& layer) {
    if (auto* r = layer.GetComponent<engine::SpriteRenderer>()) r->sortingOrder = 4;
    // Force order: the unit-circle point, then the two integer ranges.
    float fx = engine::LooksRandom::InsideUnitCircle().x;
    float mul = static_cast<float>(engine::LooksRandom::Range(30, 200));
    float fy = static_cast<float>(engine::LooksRandom::Range(100, 150));
    auto& fly = layer.AddComponent<FlyingLayer>();
    // The sideways push takes either sign and the upward one is positive: fx -0.5, mul 100 and fy
    // 120 give {-50, 120}.
    fly.Push({fx * mul, fy});
    if (auto* a = layer.GetComponent<engine::Animator>()) a->Play("BrickRotate");
}

void Square::Start() {
    // Only bottom-row cells of an ingredient level go on, which gives one arrow per column.
    if (board == nullptr || row != board->maxRows() - 1 || board->level().target != Target::INGREDIENT) return;
    auto isIngr = [](Ingredients i) { return i == Ingredients::Ingredient1 || i == Ingredients::Ingredient2; };
    if (!isIngr(board->level().ingrTarget[0]) && !isIngr(board->level().ingrTarget[1])) return;
    if (engine::GameObject* arrow = engine::Instantiate("Prefabs/arrow_ingredients", {}, &gameObject())) {
        arrow->transform.localPosition = {0, -0.8f, 0};
    }
}

}  // namespace game
