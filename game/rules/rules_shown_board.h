#pragma once
// RulesShownBoard: the board and the level's counters as the player sees them, kept from the
// rules' events as a playback shows them. The game's scene shows the same events on its pieces
// and labels; this is the plain copy a headless run reads, part-way through an action too.
#include <array>
#include <vector>

#include "game/rules/rules_core.h"

namespace game {

class RulesShownBoard {
public:
    // The rules' board and counters as they stand now.
    void Take(const RulesCore& rules);
    void Show(const RulesEvent& e);

    int Cols() const { return cols_; }
    int Rows() const { return rows_; }
    const RulesCell& Cell(int col, int row) const { return cells_[static_cast<size_t>(row * cols_ + col)]; }
    const RulesPiece& Piece(int col, int row) const { return pieces_[static_cast<size_t>(row * cols_ + col)]; }
    RulesState State() const { return state_; }
    int Score() const { return score_; }
    int Limit() const { return limit_; }
    int Stars() const { return stars_; }
    int TargetBlocks() const { return targetBlocks_; }
    const std::array<int, 2>& CollectLeft() const { return collectLeft_; }

private:
    int cols_ = 0, rows_ = 0;
    std::vector<RulesCell> cells_;
    std::vector<RulesPiece> pieces_;
    RulesState state_ = RulesState::Playing;
    int score_ = 0, limit_ = 0, stars_ = 0, targetBlocks_ = 0;
    std::array<int, 3> starScores_{};
    std::array<int, 2> collectLeft_{};
};

}  // namespace game
