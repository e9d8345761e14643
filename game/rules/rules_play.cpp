// What the player does: the swap with its legality, the specials it makes and the pairs it
// sets off; the in-level boosts; the hint, the reshuffle; the end of a won level.
#include <algorithm>
#include <cstdlib>

#include "game/rules/rules_core.h"

namespace game {

namespace {

// The swap's exchange shows the pieces moving for 0.2 s each way (item_swap.cpp); the rules
// count thirteen frames from the frame its drag started in, which is the frame after the touch.
constexpr int kExchangeFrames = 13;
constexpr int kInputFrames = 1;
// A tap boost's effect plays 0.7 s before it acts (boost_animation.cpp), and the cascade
// starts 0.2 s after.
constexpr float kBoostEffectSeconds = 0.7f;
constexpr float kMatchDelay = 0.2f;
// The colours the hint search tries: one per piece sprite.
constexpr int kPieceSprites = 6;

struct SwapCounts {
    int m1 = 0, m2 = 0, total = 0;
    bool stands = false;
};

}  // namespace

bool RulesCore::SwapStands(const RulesMove& move) const {
    RulesCore& self = const_cast<RulesCore&>(*this);
    const int home = Index(move.col, move.row);
    if (!On(move.col, move.row) || !On(move.col + move.dc, move.row + move.dr) ||
        std::abs(move.dc) + std::abs(move.dr) != 1)
        return false;
    const int target = Index(move.col + move.dc, move.row + move.dr);
    const RulesPiece& a = PieceAt(home);
    const RulesPiece& b = PieceAt(target);
    if (state_ != RulesState::Playing || a.id == 0 || b.id == 0 || CellAt(home).type == SquareTypes::WIREBLOCK ||
        CellAt(target).type == SquareTypes::WIREBLOCK)
        return false;
    // Looked at on the board as it would be, and put back.
    std::swap(self.PieceAt(home), self.PieceAt(target));
    const int m1 = RunSizeAround(target), m2 = RunSizeAround(home);
    std::swap(self.PieceAt(home), self.PieceAt(target));
    int total = m1 + m2;
    const ItemsTypes ta = a.type, tb = b.type;
    if ((ta == ItemsTypes::BOMB && tb != ItemsTypes::INGREDIENT) ||
        (ta != ItemsTypes::BOMB && ta != ItemsTypes::INGREDIENT && tb == ItemsTypes::BOMB))
        ++total;
    if (ta != ItemsTypes::NONE && tb != ItemsTypes::NONE) ++total;
    if (ta == ItemsTypes::INGREDIENT && tb == ItemsTypes::INGREDIENT) total = 0;
    bool stands = total > 0 || m2 > 0 || handArmed_;
    if (ta == ItemsTypes::INGREDIENT || tb == ItemsTypes::INGREDIENT) stands = stands && total + m2 >= 3;
    return stands;
}

void RulesCore::ListSwaps(std::vector<RulesMove>& out) const {
    out.clear();
    for (int row = 0; row < rows_; ++row) {
        for (int col = 0; col < cols_; ++col) {
            for (const RulesMove m : {RulesMove{col, row, 1, 0}, RulesMove{col, row, 0, 1}}) {
                if (SwapStands(m)) out.push_back(m);
            }
        }
    }
}

bool RulesCore::Swap(const RulesMove& move) {
    if (!SwapStands(move)) {
        // Refused outright, or swapped there and back.
        const int home = Index(move.col, move.row);
        if (state_ != RulesState::Playing || !On(move.col, move.row) || !On(move.col + move.dc, move.row + move.dr) ||
            std::abs(move.dc) + std::abs(move.dr) != 1)
            return false;
        const int target = Index(move.col + move.dc, move.row + move.dr);
        if (PieceAt(home).id == 0 || PieceAt(target).id == 0 || CellAt(home).type == SquareTypes::WIREBLOCK ||
            CellAt(target).type == SquareTypes::WIREBLOCK)
            return false;
        Record(RulesEventKind::Moved, PieceAt(home).id, home, target, 1);
        Record(RulesEventKind::Moved, PieceAt(target).id, target, home, 1);
        WaitFrames(kInputFrames);
        WaitFrames(kExchangeFrames);
        WaitFrames(kExchangeFrames);
        return false;
    }
    const int home = Index(move.col, move.row);
    const int target = Index(move.col + move.dc, move.row + move.dr);
    std::swap(PieceAt(home), PieceAt(target));
    const int m1 = RunSizeAround(target), m2 = RunSizeAround(home);
    int total = m1 + m2;
    const bool thisItemHaveMatch = m1 > 3 && m2 < 4;
    const int idA = PieceAt(target).id, idB = PieceAt(home).id;
    const ItemsTypes ta = PieceAt(target).type, tb = PieceAt(home).type;
    if ((ta == ItemsTypes::BOMB && tb != ItemsTypes::INGREDIENT) ||
        (ta != ItemsTypes::BOMB && ta != ItemsTypes::INGREDIENT && tb == ItemsTypes::BOMB))
        ++total;
    if (ta != ItemsTypes::NONE && tb != ItemsTypes::NONE) ++total;
    Record(RulesEventKind::Moved, idA, home, target, 0);
    Record(RulesEventKind::Moved, idB, target, home, 0);
    WaitFrames(kInputFrames);
    WaitFrames(kExchangeFrames);
    if (PieceAt(target).id != idA || PieceAt(home).id != idB) return true;  // a stray blast took one
    if (handArmed_) {
        handArmed_ = false;
    } else {
        if (limitType_ == LIMIT::MOVES) SetLimit(limit_ - 1);
        ++moveID_;
    }
    lastDragged_ = idA;
    lastSwitched_ = idB;
    // A swipe along a row makes horizontal stripes, along a column vertical ones.
    const bool horizontal = move.dr == 0;
    auto setStrippedExtra = [&](int k) {
        RulesPiece& p = PieceAt(k);
        p.Set(kPieceSwipeHorizontal, horizontal);
        p.nextType = horizontal ? ItemsTypes::HORIZONTAL_STRIPPED : ItemsTypes::VERTICAL_STRIPPED;
    };
    if (m1 == 4 || m2 == 4) {
        if (thisItemHaveMatch) {
            setStrippedExtra(target);
        } else {
            lastDragged_ = idB;
            lastSwitched_ = idA;
            setStrippedExtra(home);
            if (m1 == 4) setStrippedExtra(target);
        }
    }
    if (total >= 5) {
        if (thisItemHaveMatch) {
            if (m1 >= 5) PieceAt(target).nextType = ItemsTypes::BOMB;
        } else if (m2 >= 5) {
            lastDragged_ = idB;
            lastSwitched_ = idA;
            PieceAt(home).nextType = ItemsTypes::BOMB;
            if (m1 >= 5) PieceAt(target).nextType = ItemsTypes::BOMB;
        }
    }
    const bool twoBombs = ta == ItemsTypes::BOMB && tb == ItemsTypes::BOMB;
    if (ta != ItemsTypes::INGREDIENT) {
        if (tb != ItemsTypes::INGREDIENT) {
            CheckChocoBomb(target, home, target % cols_);
            if (!twoBombs) CheckChocoBomb(home, target, target % cols_);
        }
        if (PieceAt(target).id == idA && PieceAt(home).id == idB && IsStriped(PieceAt(target).type) &&
            IsStriped(PieceAt(home).type)) {
            // The partner is written plain and destroyed with the dragged piece's row and
            // column; on its next frame it is striped again and fires its own line.
            PieceAt(home).type = ItemsTypes::NONE;
            FireLine(target, true, idA);
            FireLine(target, false, idA);
            if (PieceAt(home).id == idB) DestroyItem(home, false, false);
        }
    }
    CheckPackageAndStripped(target, home);
    CheckPackageAndStripped(home, target);
    CheckPackageAndPackage(target, home);
    CheckPackageAndPackage(home, target);
    if (twoBombs) RunSweeps();
    else FallingDown();
    if (state_ == RulesState::PreWinAnimations && config_.autoFinish) FinishLevel();
    return true;
}

void RulesCore::AddExtraLimit() { SetLimit(limit_ + (limitType_ == LIMIT::TIME ? 30 : 5)); }

bool RulesCore::UseBomb(int col, int row) {
    if (state_ != RulesState::Playing || !On(col, row)) return false;
    const int k = Index(col, row);
    const RulesPiece& p = PieceAt(k);
    if (p.id == 0 || p.type == ItemsTypes::BOMB || p.type == ItemsTypes::INGREDIENT) return false;
    Wait(kBoostEffectSeconds);
    DestroyItem(k, false, false);
    Wait(kMatchDelay);
    FallingDown();
    if (state_ == RulesState::PreWinAnimations && config_.autoFinish) FinishLevel();
    return true;
}

bool RulesCore::UseRandomColor(int col, int row) {
    if (state_ != RulesState::Playing || !On(col, row)) return false;
    const int k = Index(col, row);
    if (PieceAt(k).id == 0 || PieceAt(k).type == ItemsTypes::BOMB) return false;
    Wait(kBoostEffectSeconds);
    // The 3 x 3 block with clamped lookups: an edge piece is given a colour twice.
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col + 1; ++c) {
            const int j = Index(std::clamp(c, 0, cols_ - 1), std::clamp(r, 0, rows_ - 1));
            if (PieceAt(j).id == 0 || PieceAt(j).type != ItemsTypes::NONE) continue;
            GenColor(j, -1, true);
            Record(RulesEventKind::Changed, PieceAt(j).id, j, -1, 0, PieceAt(j).color, PieceAt(j).type);
        }
    }
    Wait(kMatchDelay);
    FallingDown();
    if (state_ == RulesState::PreWinAnimations && config_.autoFinish) FinishLevel();
    return true;
}

bool RulesCore::FindHint(RulesMove* move) const {
    auto colourAt = [&](int c, int r, int colour, bool mover) {
        if (!On(c, r)) return false;
        const int k = Index(c, r);
        if (PieceAt(k).id == 0 || PieceAt(k).color != colour) return false;
        return !mover || CellAt(k).type != SquareTypes::WIREBLOCK;
    };
    struct Line {
        int mc, mr, p1c, p1r, p2c, p2r;
    };
    // The twelve line patterns in the search's order: the mover and the two partners around
    // the target cell.
    static constexpr Line kLines[12] = {
        {0, 1, -1, 0, -2, 0}, {0, -1, -1, 0, -2, 0}, {0, 1, 1, 0, 2, 0},    {0, -1, 1, 0, 2, 0},
        {1, 0, 0, -1, 0, -2}, {1, 0, 0, 1, 0, 2},    {-1, 0, 0, -1, 0, -2}, {-1, 0, 0, 1, 0, 2},
        {-1, 0, 1, 0, 2, 0},  {1, 0, -1, 0, -2, 0},  {0, -1, 0, 1, 0, 2},   {0, 1, 0, -1, 0, -2},
    };
    const int colours = std::max(kPieceSprites, colorLimit_);
    for (int c = 0; c < colours; ++c) {
        for (int col = 0; col < cols_; ++col) {
            for (int row = 0; row < rows_; ++row) {
                const int t = Index(col, row);
                if (CellAt(t).type == SquareTypes::WIREBLOCK || PieceAt(t).id == 0) continue;
                const bool enterable = CanGoInto(CellAt(t).type);
                for (const Line& l : kLines) {
                    if (!On(col + l.mc, row + l.mr) || !On(col + l.p1c, row + l.p1r) || !On(col + l.p2c, row + l.p2r))
                        continue;
                    if (colourAt(col + l.mc, row + l.mr, c, true) && colourAt(col + l.p1c, row + l.p1r, c, false) &&
                        colourAt(col + l.p2c, row + l.p2r, c, false) && enterable) {
                        if (move != nullptr) *move = {col + l.mc, row + l.mr, -l.mc, -l.mr};
                        return true;
                    }
                }
                // Three of the four neighbours; the one across the other two moves in.
                const bool below = colourAt(col, row + 1, c, false), above = colourAt(col, row - 1, c, false);
                const bool left = colourAt(col - 1, row, c, false), right = colourAt(col + 1, row, c, false);
                const int vertical = below + above, horizontal = left + right;
                if (vertical + horizontal != 3 || !enterable) continue;
                int mc = 0, mr = 0;
                if (vertical == 2) mc = right ? 1 : -1;
                else mr = below ? 1 : -1;
                if (CellAt(Index(col + mc, row + mr)).type == SquareTypes::WIREBLOCK) continue;
                if (move != nullptr) *move = {col + mc, row + mr, -mc, -mr};
                return true;
            }
        }
    }
    return false;
}

void RulesCore::Reshuffle() {
    if (state_ != RulesState::Playing) return;
    // The search finds nothing a second after the board came to rest; meanwhile a collected
    // piece may land and decide the level.
    IdleFrames(static_cast<int>(kReshuffleAfter * kFrameRate));
    ReshuffleNow();
}

void RulesCore::ReshuffleNow() {
    if (state_ != RulesState::Playing) return;
    // The banner shows for a second, the plain pieces fade, and new ones appear half a second
    // later.
    SetState(RulesState::RegenLevel);
    Wait(1.0);
    for (int k = 0; k < cols_ * rows_; ++k) {
        RulesPiece& p = PieceAt(k);
        if (p.id == 0 || p.type != ItemsTypes::NONE) continue;
        Record(RulesEventKind::Destroyed, p.id, k, -1, 2, p.color, p.type);
        p = RulesPiece{};
    }
    Wait(0.5);
    GenerateNewItems(false);
    Wait(0.02);
    RecolourMatches(false);
    Wait(0.02);
    SetPreBoosts();
    SetState(RulesState::Playing);
}

void RulesCore::Idle(double seconds) {
    Wait(static_cast<float>(seconds));
    if (state_ == RulesState::PreWinAnimations && config_.autoFinish) FinishLevel();
}

void RulesCore::IdleFrames(int frames) {
    // Frame by frame, as a scene at rest goes: the end of a won level starts in the frame the
    // level was won in.
    for (int k = 0; k < frames && state_ == RulesState::Playing; ++k) WaitFrames(1);
    if (state_ == RulesState::PreWinAnimations && config_.autoFinish) FinishLevel();
}

void RulesCore::FinishLevel() {
    if (state_ != RulesState::PreWinAnimations) return;
    // The end of the level: the limit left becomes stripes, a time level gets eight; then every
    // special piece fires, one cascade at a time.
    Wait(1.0);
    std::vector<int> picks;
    GetRandomItems(limitType_ == LIMIT::TIME ? 8 : limit_, picks);
    for (int k : picks) {
        if (limitType_ == LIMIT::MOVES) SetLimit(limit_ - 1);
        ChangeType(k, random_.Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED : ItemsTypes::HORIZONTAL_STRIPPED);
        Wait(0.5);
    }
    Wait(0.3);
    for (int rounds = 0;; ++rounds) {
        int first = -1;
        for (int k = 0; k < cols_ * rows_; ++k) {
            const RulesPiece& p = PieceAt(k);
            if (p.id != 0 && p.type != ItemsTypes::NONE && (first < 0 || p.id < PieceAt(first).id)) first = k;
        }
        if (first < 0 || rounds > kRulesMaxCells * 4) {
            if (first >= 0) stuck_ = true;
            Wait(1.0);
            break;
        }
        const double start = now_;
        DestroyItem(first, false, false);
        Wait(0.1);
        FallingDown();
        AdvanceTo(std::max(now_, start + 1.1));
        if (stuck_) break;
    }
    while (PieceTasksPending()) Wait(0.2);
    Record(RulesEventKind::Complete, 0, -1);
    Wait(3.0);
    SetState(RulesState::Win);
}

void RulesCore::Continue(int extra) {
    if (state_ != RulesState::PreFailed) return;
    SetLimit(limit_ + extra);
    SetState(RulesState::Playing);
}

void RulesCore::WinNow() {
    if (state_ != RulesState::Playing) return;
    SetState(RulesState::PreWinAnimations);
    if (config_.autoFinish) FinishLevel();
}

}  // namespace game
