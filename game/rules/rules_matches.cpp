// Runs of three: the one-cell search a swap asks, the whole-board scan the cascade and the
// recolouring ask, and the combine build that groups runs into the shapes to destroy and
// decides the special each leaves and the piece that carries it.
#include <array>

#include "game/rules/rules_core.h"

namespace game {

bool RulesCore::Joinable(int k) const {
    const RulesPiece& p = PieceAt(k);
    return p.id != 0 && p.type != ItemsTypes::INGREDIENT;
}

int RulesCore::RunSizeAround(int k) const {
    if (!Joinable(k)) return 0;
    const int color = PieceAt(k).color;
    const int col = k % cols_, row = k / cols_;
    auto same = [&](int j) { return Joinable(j) && PieceAt(j).color == color; };
    int v = 1;
    for (int r = row - 1; r >= 0 && same(Index(col, r)); --r) ++v;
    for (int r = row + 1; r < rows_ && same(Index(col, r)); ++r) ++v;
    if (v >= 3) return v;
    int h = 1;
    for (int c = col - 1; c >= 0 && same(Index(c, row)); --c) ++h;
    for (int c = col + 1; c < cols_ && same(Index(c, row)); ++c) ++h;
    return h >= 3 ? h : 0;
}

bool RulesCore::AnyRun() const {
    for (int row = 0; row < rows_; ++row) {
        for (int col = 0; col < cols_; ++col) {
            const int k = Index(col, row);
            if (!Joinable(k)) continue;
            const int color = PieceAt(k).color;
            auto same = [&](int j) { return Joinable(j) && PieceAt(j).color == color; };
            if (col + 2 < cols_ && same(k + 1) && same(k + 2)) return true;
            if (row + 2 < rows_ && same(k + cols_) && same(k + 2 * cols_)) return true;
        }
    }
    return false;
}

void RulesCore::ScanRuns(bool onlyFalling, std::vector<std::vector<int>>& groups) const {
    groups.clear();
    std::array<bool, kRulesMaxCells> counted{};
    std::array<int, kRulesMaxShape> table{};
    auto joinable = [&](int k) { return Joinable(k) && (!onlyFalling || PieceAt(k).Has(kPieceJustCreated)); };
    for (int col = 0; col < cols_; ++col) {
        for (int row = 0; row < rows_; ++row) {
            const int k = Index(col, row);
            if (PieceAt(k).id == 0 || counted[static_cast<size_t>(k)]) continue;
            int size = 0;
            const int color = PieceAt(k).color;
            auto same = [&](int j) { return joinable(j) && PieceAt(j).color == color; };
            auto enter = [&](int j) {
                table[static_cast<size_t>(size++)] = j;
                counted[static_cast<size_t>(j)] = true;
            };
            // The vertical run through the cell, found upwards then downwards; kept at three.
            if (joinable(k)) {
                enter(k);
                for (int r = row - 1; r >= 0 && same(Index(col, r)); --r) enter(Index(col, r));
                for (int r = row + 1; r < rows_ && same(Index(col, r)); ++r) enter(Index(col, r));
            }
            if (size < 3) size = 0;
            if (size == 0 && joinable(k)) {
                enter(k);
                for (int c = col - 1; c >= 0 && same(Index(c, row)); --c) enter(Index(c, row));
                for (int c = col + 1; c < cols_ && same(Index(c, row)); ++c) enter(Index(c, row));
                if (size < 3) size = 0;
            }
            if (size > 0) groups.emplace_back(table.begin(), table.begin() + size);
        }
    }
}

bool RulesCore::RecolourMatches(bool onlyFalling) {
    std::vector<std::vector<int>> groups;
    ScanRuns(onlyFalling, groups);
    int rounds = 0;
    while (!groups.empty()) {
        if (rounds++ >= config_.maxRecolourRounds) return false;
        for (const auto& group : groups) {
            for (size_t n = 0; n < group.size(); ++n) {
                const int k = group[n];
                GenColor(k, PieceAt(k).color + static_cast<int>(n), false);
                const RulesPiece& p = PieceAt(k);
                Record(RulesEventKind::Changed, p.id, k, -1, 0, p.color, p.type);
            }
        }
        ScanRuns(onlyFalling, groups);
    }
    return true;
}

ItemsTypes RulesCore::NextItemType(int hCount, int vCount) {
    if (hCount > 4 || vCount > 4) return ItemsTypes::BOMB;
    if (hCount >= 3 && vCount >= 3) return ItemsTypes::PACKAGE;
    if ((hCount == 4 && vCount < 3) || (hCount < 3 && vCount == 4)) {
        // Oriented by the swipe of the swap that made it; in later steps of a cascade at random.
        const int dragged = FindPiece(lastDragged_);
        if (dragged >= 0) {
            return PieceAt(dragged).Has(kPieceSwipeHorizontal) ? ItemsTypes::HORIZONTAL_STRIPPED
                                                               : ItemsTypes::VERTICAL_STRIPPED;
        }
        return random_.Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED : ItemsTypes::HORIZONTAL_STRIPPED;
    }
    return ItemsTypes::NONE;
}

int RulesCore::BuildCombines(std::array<Group, kRulesMaxCells>& groups) {
    // The runs of three or more of one colour (any kind: three ingredients or three colour
    // bombs group too), rows first, then columns. A row run counts hCount = n, vCount = 1; a
    // column run hCount = 1, vCount = n.
    struct Run {
        int first, length, step;
        bool row;
    };
    std::array<Run, kRulesMaxCells> runs{};
    int nRuns = 0;
    std::array<int, kRulesMaxCells> columnRunOfCell;
    columnRunOfCell.fill(-1);
    auto sameAs = [&](int a, int b) {
        return PieceAt(a).id != 0 && PieceAt(b).id != 0 && PieceAt(a).color == PieceAt(b).color;
    };
    for (int row = 0; row < rows_; ++row) {
        int length = 0;
        for (int col = 0; col < cols_; ++col) {
            const int k = Index(col, row);
            if (PieceAt(k).id == 0) {
                length = 0;
                continue;
            }
            length = col > 0 && sameAs(k, k - 1) ? length + 1 : 1;
            const bool ends = col + 1 == cols_ || !sameAs(k, k + 1);
            if (ends && length >= 3) runs[static_cast<size_t>(nRuns++)] = {k - length + 1, length, 1, true};
        }
    }
    const int rowRuns = nRuns;
    for (int col = 0; col < cols_; ++col) {
        int length = 0;
        for (int row = 0; row < rows_; ++row) {
            const int k = Index(col, row);
            if (PieceAt(k).id == 0) {
                length = 0;
                continue;
            }
            length = row > 0 && sameAs(k, k - cols_) ? length + 1 : 1;
            const bool ends = row + 1 == rows_ || !sameAs(k, k + cols_);
            if (!ends || length < 3) continue;
            for (int n = 0; n < length; ++n) columnRunOfCell[static_cast<size_t>(k - n * cols_)] = nRuns;
            runs[static_cast<size_t>(nRuns++)] = {k - (length - 1) * cols_, length, cols_, false};
        }
    }
    int nGroups = 0;
    auto append = [&](Group& g, const Run& r) {
        for (int n = 0; n < r.length; ++n) g.cells[static_cast<size_t>(g.size++)] = r.first + n * r.step;
    };
    // A row run merges with the column run through its leftmost piece not merged yet, into an
    // L or T; a second column crossing it stays a combine of its own.
    std::array<bool, kRulesMaxCells> merged{};
    if (nRuns >= 2) {
        for (int r = 0; r < rowRuns; ++r) {
            const Run& run = runs[static_cast<size_t>(r)];
            for (int n = 0; n < run.length; ++n) {
                const int c = columnRunOfCell[static_cast<size_t>(run.first + n)];
                if (c < 0 || merged[static_cast<size_t>(c)]) continue;
                merged[static_cast<size_t>(c)] = merged[static_cast<size_t>(r)] = true;
                Group& g = groups[static_cast<size_t>(nGroups++)];
                g.size = 0;
                append(g, run);
                append(g, runs[static_cast<size_t>(c)]);
                const Run& cr = runs[static_cast<size_t>(c)];
                g.nextType = NextItemType(run.length + 1 - 1, 1 + cr.length - 1);
                break;
            }
        }
    }
    for (int t = 0; t < nRuns; ++t) {
        if (merged[static_cast<size_t>(t)]) continue;
        const Run& run = runs[static_cast<size_t>(t)];
        Group& g = groups[static_cast<size_t>(nGroups++)];
        g.size = 0;
        append(g, run);
        g.nextType = run.row ? NextItemType(run.length, 1) : NextItemType(1, run.length);
    }
    // The carrier of each special: a random member, unless the swapped pieces belong to it: the
    // dragged piece when it has the drawn member's colour, else its partner.
    const int dragged = FindPiece(lastDragged_);
    const int switched = FindPiece(lastSwitched_);
    for (int i = 0; i < nGroups; ++i) {
        Group& g = groups[static_cast<size_t>(i)];
        if (g.nextType == ItemsTypes::NONE) continue;
        const int drawn = g.cells[static_cast<size_t>(random_.Range(0, g.size))];
        int carrier = drawn;
        if (dragged >= 0) {
            const int preferred = PieceAt(dragged).color == PieceAt(drawn).color ? dragged : switched;
            if (preferred >= 0) {
                for (int n = 0; n < g.size; ++n) {
                    if (g.cells[static_cast<size_t>(n)] == preferred) carrier = preferred;
                }
            }
        }
        PieceAt(carrier).nextType = g.nextType;
    }
    return nGroups;
}

}  // namespace game
