/*
 * Gives the bots their view of the core's board, a score for how well a game stands, and the
 * choice of a swap. Pick reads the board and lists the legal swaps, then draws one at random,
 * takes the best greedy value, or plays each on a scratch copy and scores the outcome. With a
 * depth above 1, BestFollowUp also plays every next swap on a second copy.
 */
#include "game/playtest/core_bots.h"

#include <algorithm>

namespace game {

void ReadCoreBoard(const RulesCore& core, BoardView& view) {
    view.cols = core.Cols();
    view.rows = core.Rows();
    view.cells.assign(static_cast<size_t>(view.cols * view.rows), BotCell{});
    view.ingredientGoal = core.Goal() == Target::INGREDIENT;
    // -2 means no wanted colour, kept apart from the -1 that marks a colourless cell in the view.
    int wanted[2] = {-2, -2};
    if (core.Goal() == Target::COLLECT) {
        for (int k = 0; k < 2; ++k) {
            const CollectItems c = core.CollectColors()[static_cast<size_t>(k)];
            // CollectItems values sit one above piece colours, so item 3 asks for colour 2. An
            // item with nothing left to collect is no longer wanted.
            if (c != CollectItems::None && core.CollectLeft()[static_cast<size_t>(k)] > 0)
                wanted[k] = static_cast<int>(c) - 1;
        }
    }
    for (int row = 0; row < view.rows; ++row) {
        for (int col = 0; col < view.cols; ++col) {
            const RulesCell& cell = core.Cell(col, row);
            BotCell& c = view.at(col, row);
            c.layers = cell.layers;
            const RulesPiece& p = core.Piece(col, row);
            if (p.id == 0) continue;
            c.piece = true;
            c.movable = cell.type != SquareTypes::WIREBLOCK;
            c.type = p.type;
            // Bombs and ingredients keep the default -1, so they never count towards a run.
            if (c.type != ItemsTypes::BOMB && c.type != ItemsTypes::INGREDIENT) c.color = p.color;
            c.wanted = p.color == wanted[0] || p.color == wanted[1];
        }
    }
}

double CoreProgress(const RulesCore& core) {
    // A lost board ranks far below one in play; its score only orders lost boards among
    // themselves.
    if (core.State() == RulesState::PreFailed) return -1e6 + core.Score() * 1e-3;
    // At least 1, since it is a divisor below.
    const double star1 = std::max(1, core.StarScore(1));
    double v = 0;
    if (core.Won()) v += 1e6 + 1e4 * core.Stars();
    switch (core.Goal()) {
        case Target::BLOCKS: v -= 100.0 * std::max(0, core.TargetBlocks()); break;
        case Target::COLLECT:
            v -= 100.0 * (std::max(0, core.CollectLeft()[0]) + std::max(0, core.CollectLeft()[1]));
            break;
        case Target::INGREDIENT: {
            v -= 150.0 * (std::max(0, core.CollectLeft()[0]) + std::max(0, core.CollectLeft()[1]));
            // Ingredients on their way down count by how far they still have to go.
            for (int row = 0; row < core.Rows(); ++row) {
                for (int col = 0; col < core.Cols(); ++col) {
                    // Row 0 is the top: on 9 rows, an ingredient in row 2 costs 8 * 6 = 48, and
                    // one in the bottom row costs nothing.
                    if (core.Piece(col, row).type == ItemsTypes::INGREDIENT) v -= 8.0 * (core.Rows() - 1 - row);
                }
            }
            break;
        }
        case Target::SCORE: v += 800.0 * std::min(1.0, core.Score() / star1); break;
    }
    // The first part stops growing at the one-star score, the second does not: 500 points of 1000
    // give 150 + 10.
    v += 300.0 * std::min(1.0, core.Score() / star1) + 0.02 * core.Score();
    // Specials left on the board are blasts still to come.
    for (int row = 0; row < core.Rows(); ++row) {
        for (int col = 0; col < core.Cols(); ++col) {
            const ItemsTypes t = core.Piece(col, row).type;
            if (IsStriped(t) || t == ItemsTypes::PACKAGE) v += 12;
            else if (t == ItemsTypes::BOMB) v += 25;
        }
    }
    return v;
}

double CoreBot::BestFollowUp() {
    // The swap's own progress, or that of the best swap after it on the board it leaves.
    double best = CoreProgress(scratch_);
    if (scratch_.State() != RulesState::Playing) return best;
    ReadCoreBoard(scratch_, followView_);
    ListBotMoves(followView_, followMoves_);
    for (const BotMove& n : followMoves_) {
        // A fresh copy for each follow-up, so scratch_ stays as the first swap left it.
        followUp_ = scratch_;
        followUp_.Swap({n.col, n.row, n.dc, n.dr});
        best = std::max(best, CoreProgress(followUp_));
    }
    return best;
}

bool CoreBot::Pick(const RulesCore& core, RulesMove& move) {
    ReadCoreBoard(core, view_);
    ListBotMoves(view_, moves_);
    if (moves_.empty()) return false;
    if (kind_ == BotKind::Random) {
        const BotMove& m = moves_[static_cast<size_t>(random_.Range(0, static_cast<int>(moves_.size())))];
        move = {m.col, m.row, m.dc, m.dr};
        return true;
    }
    // Below even a lost board's value, so a swap is chosen when all of them lose.
    double best = -1e18;
    // Every swap is tried against the same unknown refill, drawn afresh for each decision.
    const uint64_t future = random_.Next();
    for (BotMove& m : moves_) {
        double value = 0;
        if (kind_ == BotKind::Greedy) {
            value = m.value + random_.Range(0.0f, 1.5f);
        } else {
            scratch_ = core;
            scratch_.SetRecording(false);
            scratch_.Reseed(future);
            scratch_.Swap({m.col, m.row, m.dc, m.dr});
            value = (depth_ > 1 ? BestFollowUp() : CoreProgress(scratch_)) + random_.Range(0.0f, 2.0f);
        }
        if (value > best) {
            best = value;
            move = {m.col, m.row, m.dc, m.dr};
        }
    }
    return true;
}

}  // namespace game
