// Cells: what each kind lets in, the hit that takes a layer off, the spreading block's growth,
// and the new pieces a cell is given.
#include <algorithm>
#include <array>

#include "game/rules/rules_core.h"

namespace game {

// WIREBLOCK is not in the list, so gravity treats a caged cell as an ordinary slot, while these
// three kinds cut a column into parts that settle separately.
bool RulesCore::IsSolid(SquareTypes t) {
    return t == SquareTypes::SOLIDBLOCK || t == SquareTypes::UNDESTROYABLE || t == SquareTypes::THRIVING;
}

bool RulesCore::CanGoInto(SquareTypes t) { return t != SquareTypes::NONE && !IsSolid(t); }

// Climbs from the cell itself to the top row, one row being cols_ in the flat index; holes on the
// way do not block. GenerateNewItems uses it to hold back refill that would have to drop through a
// solid cell.
bool RulesCore::HasSolidAbove(int k) const {
    for (int j = k; j >= 0; j -= cols_) {
        if (IsSolid(CellAt(j).type)) return true;
    }
    return false;
}

// The hit goes to the neighbours before this cell loses its own layer. A solid or thriving block
// does not pass it on, so the recursion is one level deep and a wall of them does not fall at one
// hit.
void RulesCore::DestroyBlock(int k) {
    RulesCell& c = CellAt(k);
    const SquareTypes type = c.type;
    if (type == SquareTypes::UNDESTROYABLE) return;
    if (type != SquareTypes::SOLIDBLOCK && type != SquareTypes::THRIVING) {
        // Bottom, top, left, right: a hit passes to neighbouring solid and thriving blocks.
        const int col = k % cols_, row = k / cols_;
        const int around[4] = {row + 1 < rows_ ? k + cols_ : -1, row > 0 ? k - cols_ : -1, col > 0 ? k - 1 : -1,
                               col + 1 < cols_ ? k + 1 : -1};
        for (int n : around) {
            if (n < 0) continue;
            const SquareTypes t = CellAt(n).type;
            if (t == SquareTypes::SOLIDBLOCK || t == SquareTypes::THRIVING) DestroyBlock(n);
        }
    }
    // A plain cell has no layer to lose but has already passed the hit on, so this test must stay
    // below the neighbour loop.
    if (c.layers == 0) return;
    switch (type) {
        case SquareTypes::BLOCK:
            if (targetBlocks_ > 0) StartFlight(-1, 0, k);
            PopupScore(config_.scoreForBlock, k, 0);
            --targetBlocks_;
            break;
        case SquareTypes::WIREBLOCK: PopupScore(config_.scoreForWireBlock, k, 0); break;
        case SquareTypes::SOLIDBLOCK: PopupScore(config_.scoreForSolidBlock, k, 0); break;
        case SquareTypes::THRIVING:
            PopupScore(config_.scoreForThrivingBlock, k, 0);
            thrivingBlockDestroyed_ = true;
            break;
        default: break;
    }
    // Only the top kind is stored, and what lies under it follows from the layer count: a caged
    // double block starts as WIREBLOCK with 3, then becomes BLOCK with 2, BLOCK with 1 and EMPTY
    // with 0. The two BLOCK hits match the 2 that Start added to targetBlocks_.
    if (c.layers >= 2) c.type = SquareTypes::BLOCK;
    --c.layers;
    if (c.layers == 0) c.type = SquareTypes::EMPTY;
    Record(RulesEventKind::Hit, 0, k, c.layers, static_cast<int>(type), static_cast<int>(c.type));
}

// At most one cell is overgrown per call, the first in column order to draw a 0 and be fit for it.
// Nothing grows if a thriving block was destroyed since FallingDown last cleared the flag, which
// it does right after this call.
void RulesCore::ThrivingGrowth() {
    if (thrivingBlockDestroyed_) return;
    for (int col = 0; col < cols_; ++col) {
        for (int row = rows_ - 1; row >= 0; --row) {
            const int k = Index(col, row);
            if (CellAt(k).type != SquareTypes::THRIVING) continue;
            const int around[4] = {row + 1 < rows_ ? k + cols_ : -1, row > 0 ? k - cols_ : -1, col > 0 ? k - 1 : -1,
                                   col + 1 < cols_ ? k + 1 : -1};
            for (int n : around) {
                if (n < 0) continue;
                RulesCell& c = CellAt(n);
                if (c.type == SquareTypes::NONE || IsSolid(c.type)) continue;
                // Drawn before the cell is found fit, a chance of one in five; testing first would
                // use fewer numbers and shift the later draws of the same seed.
                const int draw = random_.Range(0, 5);
                RulesPiece& p = PieceAt(n);
                if (draw != 0 || c.type != SquareTypes::EMPTY || p.id == 0 || p.type != ItemsTypes::NONE) continue;
                c.type = SquareTypes::THRIVING;
                ++c.layers;
                Record(RulesEventKind::Grew, 0, n);
                Record(RulesEventKind::Destroyed, p.id, n, -1, 2);
                p = RulesPiece{};
                return;
            }
        }
    }
}

void RulesCore::GenColor(int k, int exceptColor, bool onlyNONEType) {
    const int col = k % cols_, row = k / cols_;
    std::array<int, 32> allowed{};
    int n = 0;
    const RulesPiece* left = col >= 2 && PieceAt(k - 1).id != 0 && CanGoInto(CellAt(k - 1).type) ? &PieceAt(k - 1)
                                                                                                 : nullptr;
    const RulesPiece* right = col < cols_ - 1 && PieceAt(k + 1).id != 0 && CellAt(k + 1).type != SquareTypes::WIREBLOCK
                                  ? &PieceAt(k + 1)
                                  : nullptr;
    const RulesPiece* below = row + 1 < rows_ && PieceAt(k + cols_).id != 0 &&
                                      CellAt(k + cols_).type != SquareTypes::WIREBLOCK
                                  ? &PieceAt(k + cols_)
                                  : nullptr;
    for (int c = 0; c < colorLimit_; ++c) {
        if ((left && left->color == c) || (right && right->color == c) || (below && below->color == c) ||
            c == exceptColor)
            continue;
        allowed[static_cast<size_t>(n++)] = c;
    }
    // Drawn even when r goes unused, so dropping it would shift the later draws. With four colours
    // and neighbours of 0 and 2, allowed holds 1 and 3 and the next draw picks between them; with
    // nothing allowed, r may repeat a neighbour's colour.
    const int r = random_.Range(0, colorLimit_);
    const int chosen = n == 0 ? r : allowed[static_cast<size_t>(random_.Range(0, n))];
    RulesPiece& p = PieceAt(k);
    if (target_ == Target::INGREDIENT) {
        for (int slot = 0; slot < 2; ++slot) {
            const Ingredients kind = ingrTarget_[static_cast<size_t>(slot)];
            if (kind != Ingredients::Ingredient1 && kind != Ingredients::Ingredient2) continue;
            // A chance of one in the moves (or seconds) left.
            if (random_.Range(0, std::max(1, limit_)) != 0) continue;
            // No ingredient starts in the bottom row, where CheckIngredient would take it at once.
            if (row + 1 >= rows_ || onlyNONEType) continue;
            if (IngredientsOnBoard(slot) >= ingrCountTarget_[static_cast<size_t>(slot)]) continue;
            p.type = p.restoreType = ItemsTypes::INGREDIENT;
            p.color = kIngredientColorBase + static_cast<int>(kind);
            return;
        }
    }
    p.color = chosen;
}

void RulesCore::GenItem(int k, bool falling) {
    RulesPiece& p = PieceAt(k);
    p = RulesPiece{};
    p.id = NewPieceId();
    if (falling) p.Set(kPieceJustCreated, true);
    GenColor(k, -1, false);
    // One piece in 28 of a time level carries five seconds.
    if (limitType_ == LIMIT::TIME && random_.Range(0, 28) == 1) p.Set(kPieceBonus, true);
    if (falling) {
        // A new piece starts three units above its cell, whatever the cell's depth.
        const double landed = now_ + FallSeconds(3.0f);
        // One landing time serves the whole board, so it is only ever moved later and the slowest
        // piece decides.
        fallsEnd_ = std::max(fallsEnd_, landed);
        if (p.type == ItemsTypes::INGREDIENT) ingredientFallsEnd_ = std::max(ingredientFallsEnd_, landed);
    }
    Record(RulesEventKind::Created, p.id, k, falling ? k : -1, p.Has(kPieceBonus) ? 1 : 0, p.color, p.type);
}

// Cells are filled bottom up and columns left to right, so GenColor finds earlier pieces below and
// to the left. The start call also fills cells under solid blocks; in a refill those stay empty
// until a piece slides in.
void RulesCore::GenerateNewItems(bool falling) {
    for (int col = 0; col < cols_; ++col) {
        for (int row = rows_ - 1; row >= 0; --row) {
            const int k = Index(col, row);
            if (!CanGoInto(CellAt(k).type) || PieceAt(k).id != 0) continue;
            if (falling && HasSolidAbove(k)) continue;
            GenItem(k, falling);
        }
    }
}

}  // namespace game
