// The cascade after a move: destroy the combines, let the pieces fall and slide, refill,
// repeat until the board is still; and the double colour bomb's two sweeps.
#include <algorithm>
#include <array>
#include <cmath>

#include "game/rules/rules_core.h"

namespace game {

namespace {

constexpr float kCellPitch = 1.2f;
// Far more steps than any board makes; a cascade past it is reported stuck.
constexpr int kMaxCascadeSteps = 1000;

}  // namespace

// A fall starts at speed 10 and gains 0.2 every fixed step of 0.02 s; it ends on the step
// that covers its distance, as the scene shows it (item_motions.cpp). Falls of half a unit or
// less land at once.
double RulesCore::FallSeconds(float distance) const {
    if (distance <= 0.5f) return 0;
    static const auto table = [] {
        std::array<double, 64> t{};
        for (size_t quarters = 0; quarters < t.size(); ++quarters) {
            const float d = static_cast<float>(quarters) / 4.0f;
            float speed = 10;
            int steps = 0;
            while (true) {
                ++steps;
                speed += 0.2f;
                if (static_cast<float>(steps) * 0.02f * speed / d >= 1) break;
            }
            t[quarters] = steps * 0.02;
        }
        return t;
    }();
    const size_t i = std::min(table.size() - 1, static_cast<size_t>(std::lround(distance * 4.0f)));
    return table[i];
}

void RulesCore::FallingDown() {
    bool nearEmptySquareDetected = false;
    int steps = 0;
    Wait(0.1);
    std::array<Group, kRulesMaxCells> groups;
    for (;;) {
        if (++steps > kMaxCascadeSteps) {
            stuck_ = true;
            break;
        }
        // Destroy step: the combines in order; a special waits 0.1 s after the piece before it,
        // so their explosions start one after another.
        const int nGroups = BuildCombines(groups);
        for (int g = 0; g < nGroups; ++g) {
            const Group& group = groups[static_cast<size_t>(g)];
            std::array<int, kRulesMaxShape> ids{};
            for (int n = 0; n < group.size; ++n)
                ids[static_cast<size_t>(n)] = PieceAt(group.cells[static_cast<size_t>(n)]).id;
            for (int n = 0; n < group.size; ++n) {
                const int k = group.cells[static_cast<size_t>(n)];
                const int id = ids[static_cast<size_t>(n)];
                const bool alive = PieceAt(k).id == id && id != 0;
                // A special destroyed earlier in this frame still exists there and is waited for.
                if ((alive && PieceAt(k).type != ItemsTypes::NONE) || (!alive && DiedNow(id))) {
                    Wait(0.1);
                    if (PieceAt(k).id != id) continue;
                } else if (!alive) {
                    continue;
                }
                DestroyItem(k, true, false);
            }
        }
        for (int id : destroyAnyway_) {
            const int k = FindPiece(id);
            if (k >= 0) DestroyItem(k, true, true);
        }
        destroyAnyway_.clear();
        if (lastDragged_ != 0) {
            // The swapped piece that is to become a special is given half a second.
            const int k = FindPiece(lastDragged_);
            bool carries = k >= 0 && PieceAt(k).nextType != ItemsTypes::NONE;
            for (const Task& t : tasks_)
                carries = carries || (t.piece.id == lastDragged_ && t.piece.nextType != ItemsTypes::NONE);
            if (carries) Wait(0.5);
            lastDragged_ = 0;
        }
        while (PieceTasksPending()) Wait(0.1);

        Gravity();
        if (!nearEmptySquareDetected) Wait(0.2);
        CheckIngredient();
        StartFalls();
        Wait(0.2);
        if (config_.refill) GenerateNewItems(true);
        // Refill pieces that would arrive as a run among themselves are recoloured one fixed
        // step later, before any of them lands.
        RecolourMatches(true);
        Wait(0.1);
        while (!AllFallen()) Wait(0.1);

        nearEmptySquareDetected = false;
        Slides(nearEmptySquareDetected);
        if (!destroyAnyway_.empty()) nearEmptySquareDetected = true;
        if (AnyRun() || nearEmptySquareDetected) {
            Wait(0.1);
            continue;
        }
        break;
    }
    ThrivingGrowth();
    thrivingBlockDestroyed_ = false;
    if (state_ == RulesState::Playing && !ingredientFly_) CheckWinLose();
}

void RulesCore::Gravity() {
    // Twenty passes of one cell each, bottom row first, settle every column: pieces close up
    // onto the lowest free cells above each solid cell or the bottom, holes passed over.
    std::array<int, kRulesMaxSide> slots{};
    for (int col = 0; col < cols_; ++col) {
        int nSlots = 0, next = 0;
        for (int row = rows_ - 1; row >= 0; --row) {
            const int k = Index(col, row);
            const SquareTypes t = CellAt(k).type;
            if (t == SquareTypes::NONE) continue;
            if (IsSolid(t)) {
                nSlots = next = 0;
                continue;
            }
            slots[static_cast<size_t>(nSlots++)] = row;
            if (PieceAt(k).id == 0) continue;
            const int to = slots[static_cast<size_t>(next++)];
            if (to == row) continue;
            const int j = Index(col, to);
            PieceAt(j) = PieceAt(k);
            PieceAt(k) = RulesPiece{};
            // Falls begin with StartFalls; the drop is kept in the piece's flags meanwhile.
            Record(RulesEventKind::Fell, PieceAt(j).id, k, j, to - row);
            const double end = FallSeconds(kCellPitch * static_cast<float>(to - row));
            pendingFall_ = std::max(pendingFall_, end);
            if (PieceAt(j).type == ItemsTypes::INGREDIENT)
                pendingIngredientFall_ = std::max(pendingIngredientFall_, end);
        }
    }
}

void RulesCore::StartFalls() {
    // Every piece starts its fall; the ones that did not move land at once, and a landing
    // ends a refill piece's time as not landed.
    fallsEnd_ = std::max(fallsEnd_, now_ + pendingFall_);
    ingredientFallsEnd_ = std::max(ingredientFallsEnd_, now_ + pendingIngredientFall_);
    pendingFall_ = pendingIngredientFall_ = 0;
    for (int k = 0; k < cols_ * rows_; ++k) PieceAt(k).Set(kPieceJustCreated, false);
}

void RulesCore::CheckIngredient() {
    for (int col = 0; col < cols_; ++col) {
        for (int row = rows_ - 1; row >= 0; --row) {
            const int k = Index(col, row);
            if (CellAt(k).type == SquareTypes::NONE) continue;
            if (PieceAt(k).id != 0 && PieceAt(k).type == ItemsTypes::INGREDIENT)
                destroyAnyway_.push_back(PieceAt(k).id);
            break;
        }
    }
}

void RulesCore::Slides(bool& moved) {
    const double slide = FallSeconds(kCellPitch * std::sqrt(2.0f));
    for (int col = 0; col < cols_; ++col) {
        for (int row = rows_ - 1; row >= 0; --row) {
            int k = Index(col, row);
            if (CellAt(k).type == SquareTypes::NONE || PieceAt(k).id == 0) continue;
            // Below right, then below left from wherever the piece is then.
            for (int dc : {+1, -1}) {
                const int c = k % cols_, r = k / cols_;
                if (r >= rows_ - 1 || (dc > 0 && c >= cols_ - 1) || (dc < 0 && c <= 0)) continue;
                const int j = Index(c + dc, r + 1);
                if (!CanGoInto(CellAt(j).type) || PieceAt(j).id != 0) continue;
                PieceAt(j) = PieceAt(k);
                PieceAt(k) = RulesPiece{};
                Record(RulesEventKind::Fell, PieceAt(j).id, k, j, 1);
                fallsEnd_ = std::max(fallsEnd_, now_ + slide);
                if (PieceAt(j).type == ItemsTypes::INGREDIENT)
                    ingredientFallsEnd_ = std::max(ingredientFallsEnd_, now_ + slide);
                moved = true;
                k = j;
            }
        }
    }
}

void RulesCore::DestroyColumn(int col) {
    std::array<int, kRulesMaxSide> ids{};
    for (int row = 0; row < rows_; ++row) ids[static_cast<size_t>(row)] = PieceAt(Index(col, row)).id;
    for (int row = 0; row < rows_; ++row) {
        const int k = Index(col, row);
        if (ids[static_cast<size_t>(row)] != 0 && PieceAt(k).id == ids[static_cast<size_t>(row)])
            DestroyItem(k, true, true);
    }
}

void RulesCore::DestroyDoubleBomb(int col) {
    sweepCol_ = col;
    sweepStart_ = now_;
    if (col < cols_) DestroyColumn(col);
    if (col - 1 >= 0) DestroyColumn(col - 1);
}

void RulesCore::RunSweeps() {
    const int col = sweepCol_;
    if (col < 0) return;
    sweepCol_ = -1;
    // Each sweep waits 0.3 s after every column; the side with more columns ends last and
    // starts the cascade, the left one on a tie.
    const int right = cols_ - col, left = col;
    const int longest = std::max(right, left);
    for (int s = 1; s < longest; ++s) {
        AdvanceTo(sweepStart_ + 0.3 * s);
        if (col + s < cols_) DestroyColumn(col + s);
        if (col - 1 - s >= 0) DestroyColumn(col - 1 - s);
    }
    AdvanceTo(sweepStart_ + 0.3 * longest);
    FallingDown();
}

}  // namespace game
