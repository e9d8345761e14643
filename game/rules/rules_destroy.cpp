// Destroying a piece and what the specials do: stripes, packages, colour bombs and their
// pairs, the kinds a colour bomb hands out, the pieces the boosts and the end of a level pick.
#include <algorithm>
#include <array>

#include "game/rules/rules_core.h"

namespace game {

namespace {

// A plain piece's destruction waits for its explosion, whose animation reports the end at
// 0.25 s; the waiting routine goes on at the fixed step after it (board_effects.cpp's clips).
constexpr double kPlainDestroySeconds = 0.27;
// A package waits 0.1 s before its explosion.
constexpr double kPackageDelay = 0.1;
// A kind written straight onto a piece is undone on its next frame; a routine waiting on the
// kind goes on at the fixed step after that.
constexpr double kNextFrame = 0.02;

bool PassedOver(ItemsTypes t) { return t == ItemsTypes::BOMB || t == ItemsTypes::INGREDIENT; }

ItemsTypes RandomStripes(RulesRandom& random) {
    return random.Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED : ItemsTypes::HORIZONTAL_STRIPPED;
}

}  // namespace

bool RulesCore::DiedNow(int id) const { return std::find(diedNow_.begin(), diedNow_.end(), id) != diedNow_.end(); }

void RulesCore::DestroyItem(int k, bool showScore, bool /*explEffect*/) {
    RulesPiece p = PieceAt(k);
    if (p.id == 0) return;
    PieceAt(k) = RulesPiece{};
    Record(RulesEventKind::Destroyed, p.id, k, -1, showScore ? 1 : 0, p.color, p.type);
    if (p.type != ItemsTypes::NONE) diedNow_.push_back(p.id);
    Task task;
    task.kind = TaskKind::PieceFinish;
    task.cell = k;
    task.piece = p;
    task.showScore = showScore;
    if (p.type == ItemsTypes::PACKAGE) {
        task.time = now_ + kPackageDelay;
        AddTask(task);
        return;
    }
    FinishDestroy(task);
}

// The destroy routine from its start (or from where it waited) to its end.
void RulesCore::FinishDestroy(Task& task) {
    RulesPiece& p = task.piece;
    const int k = task.cell;
    if (task.waited && p.type != p.restoreType && p.type != ItemsTypes::INGREDIENT) {
        // A frame has passed: a kind written directly is back to what it was.
        p.type = p.restoreType;
    }
    if (!task.scoreDone) {
        task.scoreDone = true;
        if (p.Has(kPieceBonus) && limitType_ == LIMIT::TIME && state_ == RulesState::Playing) SetLimit(limit_ + 5);
        if (task.showScore) PopupScore(config_.scoreForItem, k, p.color);
        CheckCollectedPiece(p, k);
        if (p.type == ItemsTypes::NONE) {
            // Waits for its explosion; or, when its kind was written over, for its next frame.
            const bool overwritten = p.restoreType != ItemsTypes::NONE && p.restoreType != ItemsTypes::INGREDIENT;
            task.time = now_ + (overwritten ? kNextFrame : kPlainDestroySeconds);
            AddTask(task);
            return;
        }
    }
    DestroyBlock(k);
    switch (p.type) {
        case ItemsTypes::VERTICAL_STRIPPED: FireLine(k, false, p.id); break;
        case ItemsTypes::HORIZONTAL_STRIPPED: FireLine(k, true, p.id); break;
        case ItemsTypes::PACKAGE: FirePackage(k, p.id); break;
        case ItemsTypes::BOMB:
            // Only the end of a won level sets a colour bomb off by another's blast.
            if (state_ == RulesState::PreWinAnimations) {
                std::vector<int> pick;
                GetRandomItems(1, pick);
                if (!pick.empty()) {
                    Record(RulesEventKind::Fired, p.id, k, -1, 0, 0, ItemsTypes::BOMB);
                    DestroyColor(PieceAt(pick[0]).color);
                }
            }
            break;
        default: break;
    }
    SpawnCarried(k, p);
}

void RulesCore::SpawnCarried(int k, const RulesPiece& from) {
    if (from.nextType == ItemsTypes::NONE || PieceAt(k).id != 0 || !CanGoInto(CellAt(k).type)) return;
    RulesPiece& p = PieceAt(k);
    p = RulesPiece{};
    p.id = NewPieceId();
    p.type = p.restoreType = from.nextType;
    p.color = from.nextType == ItemsTypes::BOMB ? kBombColor : from.color;
    Record(RulesEventKind::Created, p.id, k, -1, 0, p.color, p.type);
}

void RulesCore::FireLine(int k, bool horizontal, int piece) {
    Record(RulesEventKind::Fired, piece, k, -1, 0, 0,
           horizontal ? ItemsTypes::HORIZONTAL_STRIPPED : ItemsTypes::VERTICAL_STRIPPED);
    const int col = k % cols_, row = k / cols_;
    const int n = horizontal ? cols_ : rows_;
    auto cellOf = [&](int i) { return horizontal ? Index(i, row) : Index(col, i); };
    // The pieces of the line as they are now: a special made in the line meanwhile is spared.
    std::array<int, kRulesMaxSide> ids{};
    for (int i = 0; i < n; ++i) ids[static_cast<size_t>(i)] = PieceAt(cellOf(i)).id;
    for (int i = 0; i < n; ++i) {
        const int j = cellOf(i);
        const RulesPiece& p = PieceAt(j);
        if (p.id != 0 && p.id == ids[static_cast<size_t>(i)] && !PassedOver(p.type)) DestroyItem(j, true, false);
    }
    std::array<int, kRulesMaxSide> solids{};
    int nSolids = 0;
    for (int i = 0; i < n; ++i) {
        const SquareTypes t = CellAt(cellOf(i)).type;
        if (t == SquareTypes::SOLIDBLOCK || t == SquareTypes::THRIVING)
            solids[static_cast<size_t>(nSolids++)] = cellOf(i);
    }
    for (int i = 0; i < nSolids; ++i) DestroyBlock(solids[static_cast<size_t>(i)]);
}

void RulesCore::FirePackage(int k, int piece) {
    Record(RulesEventKind::Fired, piece, k, -1, 0, 0, ItemsTypes::PACKAGE);
    const int col = k % cols_, row = k / cols_;
    // The 3 x 3 block with clamped lookups: at an edge a cell comes twice, and a piece once.
    std::array<int, 9> cells{}, ids{};
    int n = 0;
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col + 1; ++c) {
            const int j = Index(std::clamp(c, 0, cols_ - 1), std::clamp(r, 0, rows_ - 1));
            cells[static_cast<size_t>(n)] = j;
            ids[static_cast<size_t>(n++)] = PieceAt(j).id;
        }
    }
    for (int i = 0; i < n; ++i) {
        const int j = cells[static_cast<size_t>(i)];
        const RulesPiece& p = PieceAt(j);
        if (p.id != 0 && p.id == ids[static_cast<size_t>(i)] && !PassedOver(p.type)) DestroyItem(j, true, false);
    }
    // The package itself, when it was set off where it stands (a pair with a stripe or a package).
    if (PieceAt(k).id == piece && piece != 0) {
        PieceAt(k).type = ItemsTypes::NONE;
        DestroyItem(k, true, false);
    }
}

void RulesCore::DestroyColor(int color) {
    std::array<int, kRulesMaxCells> ids{};
    const int cells = cols_ * rows_;
    for (int k = 0; k < cells; ++k) ids[static_cast<size_t>(k)] = PieceAt(k).color == color ? PieceAt(k).id : 0;
    for (int k = 0; k < cells; ++k) {
        if (ids[static_cast<size_t>(k)] != 0 && PieceAt(k).id == ids[static_cast<size_t>(k)])
            DestroyItem(k, true, true);
    }
}

void RulesCore::ChangeType(int k, ItemsTypes type) {
    RulesPiece& p = PieceAt(k);
    p.type = p.restoreType = type;
    p.nextType = ItemsTypes::NONE;
    if (type == ItemsTypes::BOMB) p.color = kBombColor;
    Record(RulesEventKind::Changed, p.id, k, -1, 0, p.color, p.type);
}

void RulesCore::SetTypeByColor(int color, ItemsTypes type) {
    for (int k = 0; k < cols_ * rows_; ++k) {
        if (PieceAt(k).id == 0 || PieceAt(k).color != color) continue;
        ChangeType(k, IsStriped(type) ? RandomStripes(random_) : type);
    }
}

void RulesCore::CheckChocoBomb(int bombCell, int otherCell, int sweepCol) {
    const RulesPiece& bomb = PieceAt(bombCell);
    const RulesPiece& other = PieceAt(otherCell);
    if (bomb.id == 0 || other.id == 0 || bomb.type != ItemsTypes::BOMB || other.type == ItemsTypes::INGREDIENT) return;
    const int bombId = bomb.id;
    Record(RulesEventKind::Fired, bombId, bombCell, otherCell, 0, other.color, ItemsTypes::BOMB);
    switch (other.type) {
        case ItemsTypes::NONE: DestroyColor(other.color); break;
        case ItemsTypes::VERTICAL_STRIPPED:
        case ItemsTypes::HORIZONTAL_STRIPPED: SetTypeByColor(other.color, ItemsTypes::HORIZONTAL_STRIPPED); break;
        case ItemsTypes::PACKAGE: SetTypeByColor(other.color, ItemsTypes::PACKAGE); break;
        case ItemsTypes::BOMB: DestroyDoubleBomb(sweepCol); break;
        default: break;
    }
    if (PieceAt(bombCell).id == bombId) DestroyItem(bombCell, false, false);
}

void RulesCore::CheckPackageAndStripped(int k1, int k2) {
    const RulesPiece& a = PieceAt(k1);
    const RulesPiece& b = PieceAt(k2);
    if (a.id == 0 || b.id == 0 || !IsStriped(a.type) || b.type != ItemsTypes::PACKAGE) return;
    const int packageId = b.id;
    const int col = k2 % cols_, row = k2 / cols_;
    int n = 0;
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col + 1; ++c) {
            RulesPiece& p = PieceAt(Index(std::clamp(c, 0, cols_ - 1), std::clamp(r, 0, rows_ - 1)));
            if (p.id == 0 || PassedOver(p.type)) continue;
            // Written straight onto the pieces: the package's blast sets them all off at once.
            p.type = n++ % 2 == 0 ? ItemsTypes::VERTICAL_STRIPPED : ItemsTypes::HORIZONTAL_STRIPPED;
            Record(RulesEventKind::Changed, p.id, Index(std::clamp(c, 0, cols_ - 1), std::clamp(r, 0, rows_ - 1)), -1,
                   0, p.color, p.type);
        }
    }
    FirePackage(k2, packageId);
}

void RulesCore::CheckPackageAndPackage(int k1, int k2) {
    const RulesPiece& a = PieceAt(k1);
    const RulesPiece& b = PieceAt(k2);
    if (a.id == 0 || b.id == 0 || a.type != ItemsTypes::PACKAGE || b.type != ItemsTypes::PACKAGE) return;
    const int idA = a.id, idB = b.id;
    // The 3 x 3 blocks around every piece of the 3 x 3 block around the partner: a 5 x 5 block.
    std::array<int, 81> ids{}, cells{};
    int n = 0;
    auto around = [&](int k, auto&& visit) {
        const int col = k % cols_, row = k / cols_;
        for (int r = row - 1; r <= row + 1; ++r) {
            for (int c = col - 1; c <= col + 1; ++c)
                visit(Index(std::clamp(c, 0, cols_ - 1), std::clamp(r, 0, rows_ - 1)));
        }
    };
    around(k2, [&](int i) {
        if (PieceAt(i).id == 0) return;
        around(i, [&](int j) {
            const int id = PieceAt(j).id;
            if (id == 0 || std::find(ids.begin(), ids.begin() + n, id) != ids.begin() + n) return;
            ids[static_cast<size_t>(n)] = id;
            cells[static_cast<size_t>(n++)] = j;
        });
    });
    for (int i = 0; i < n; ++i) {
        const int j = cells[static_cast<size_t>(i)];
        if (PieceAt(j).id == ids[static_cast<size_t>(i)] && !PassedOver(PieceAt(j).type)) DestroyItem(j, true, false);
    }
    FirePackage(k1, idA);
    FirePackage(k2, idB);
}

void RulesCore::GetRandomItems(int count, std::vector<int>& out) {
    out.clear();
    std::array<int, kRulesMaxCells> candidates{};
    int n = 0;
    for (int k = 0; k < cols_ * rows_; ++k) {
        const RulesPiece& p = PieceAt(k);
        if (p.id != 0 && p.type == ItemsTypes::NONE && p.nextType == ItemsTypes::NONE)
            candidates[static_cast<size_t>(n++)] = k;
    }
    const int want = std::min(std::max(count, 0), n);
    // Drawn with repeats and skipped, as the game's picker does.
    while (static_cast<int>(out.size()) < want) {
        const int k = candidates[static_cast<size_t>(random_.Range(0, n))];
        if (std::find(out.begin(), out.end(), k) == out.end()) out.push_back(k);
    }
}

void RulesCore::SetPreBoosts() {
    std::vector<int> picks;
    auto convert = [&](int& chosen, auto typeOf) {
        if (chosen <= 0) return;
        GetRandomItems(chosen, picks);
        for (int k : picks) ChangeType(k, typeOf());
        chosen = 0;
    };
    convert(config_.BoostPackage, [] { return ItemsTypes::PACKAGE; });
    convert(config_.BoostColorfullBomb, [] { return ItemsTypes::BOMB; });
    convert(config_.BoostStriped, [this] { return RandomStripes(random_); });
}

}  // namespace game
