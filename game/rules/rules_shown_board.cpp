/*
 * Rebuilds the board by applying one event at a time to a copied starting state. Take must come
 * first, since it sizes the vectors that Show indexes without a bounds check. Some events carry
 * new values and others carry steps, so an event that is skipped or applied twice leaves the
 * counters wrong.
 */
#include "game/rules/rules_shown_board.h"

#include <utility>

namespace game {

void RulesShownBoard::Take(const RulesCore& rules) {
    cols_ = rules.Cols();
    rows_ = rules.Rows();
    cells_.clear();
    pieces_.clear();
    // Row by row, the order Cell() and Piece() compute their index in; an event's cell number
    // indexes the same vectors directly.
    for (int row = 0; row < rows_; ++row) {
        for (int col = 0; col < cols_; ++col) {
            cells_.push_back(rules.Cell(col, row));
            pieces_.push_back(rules.Piece(col, row));
        }
    }
    state_ = rules.State();
    score_ = rules.Score();
    limit_ = rules.Limit();
    stars_ = rules.Stars();
    targetBlocks_ = rules.TargetBlocks();
    // Star scores are asked for from 1 but stored from 0.
    starScores_ = {rules.StarScore(1), rules.StarScore(2), rules.StarScore(3)};
    collectLeft_ = rules.CollectLeft();
}

void RulesShownBoard::Show(const RulesEvent& e) {
    using K = RulesEventKind;
    auto cell = [&](int k) -> size_t { return static_cast<size_t>(k); };
    switch (e.kind) {
        case K::Created: {
            RulesPiece& p = pieces_[cell(e.cell)];
            p = RulesPiece{};
            p.id = e.piece;
            p.color = e.color;
            p.type = e.type;
            break;
        }
        case K::Destroyed:
            // The id must match, so a different piece now standing in the cell is kept.
            if (pieces_[cell(e.cell)].id == e.piece) pieces_[cell(e.cell)] = RulesPiece{};
            break;
        case K::Changed: {
            RulesPiece& p = pieces_[cell(e.cell)];
            // The id stays, so later events still find this piece.
            p.color = e.color;
            p.type = e.type;
            break;
        }
        case K::Moved:
            // A swap shows as a pair of moves: the first exchanges the cells, the second finds
            // it done; a swap back leaves them as they were.
            if (e.value == 0 && pieces_[cell(e.cell)].id == e.piece)
                std::swap(pieces_[cell(e.cell)], pieces_[cell(e.toCell)]);
            break;
        case K::Fell:
            pieces_[cell(e.toCell)] = pieces_[cell(e.cell)];
            pieces_[cell(e.cell)] = RulesPiece{};
            break;
        case K::Hit: {
            RulesCell& c = cells_[cell(e.cell)];
            // A hit reuses the general fields: color holds the cell's new square type, toCell its
            // new layer count, and value a square type that lowers the target count when it is
            // BLOCK.
            c.type = static_cast<SquareTypes>(e.color);
            c.layers = static_cast<uint8_t>(e.toCell);
            if (static_cast<SquareTypes>(e.value) == SquareTypes::BLOCK) --targetBlocks_;
            break;
        }
        case K::Grew: {
            RulesCell& c = cells_[cell(e.cell)];
            c.type = SquareTypes::THRIVING;
            ++c.layers;
            break;
        }
        case K::Scored:
            score_ += e.value;
            stars_ = StarsReached(score_, stars_, starScores_[0], starScores_[1], starScores_[2]);
            break;
        case K::Collected:
            // A negative value names no collect target, and a count already at zero stays there.
            if (e.value >= 0 && collectLeft_[static_cast<size_t>(e.value)] > 0)
                --collectLeft_[static_cast<size_t>(e.value)];
            break;
        // The limit arrives as the new total, whereas a score arrives as points to add.
        case K::Limit: limit_ = e.value; break;
        case K::State: state_ = static_cast<RulesState>(e.value); break;
        case K::Fired:
        case K::Complete: break;
    }
}

}  // namespace game
