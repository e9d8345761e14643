#pragma once
// LevelProgress: where the level in play stands against its goal and limit. The level file
// sets the goal and the limit (the flow's LevelFields); the progress spends the limit, counts
// the goal down, keeps the score and the stars, and decides the result.
#include "game/rules/level_fields.h"

namespace game {

enum class LevelResult { Undecided, Won, Lost };

class LevelProgress {
public:
    explicit LevelProgress(LevelFields& level) : level_(level) {}
    LevelProgress(const LevelProgress&) = delete;
    LevelProgress& operator=(const LevelProgress&) = delete;

    // The score of the level in play; class-wide, as the flow's Score.
    static inline int Score = 0;
    int stars = 0;
    int moveID = 0;        // standing moves so far
    int TargetBlocks = 0;  // block layers still to clear

    // Level preparation: no score, stars or moves, and an empty goal until the file is read.
    void Reset();

    // A standing move: one off a moves limit, and the next move number.
    void SpendMove();
    // One move or second off the limit (the time ticker, the moves fired at a win).
    void SpendLimit() { --level_.Limit; }
    void AddLimit(int amount) { level_.Limit += amount; }

    void BlockLayerCleared() { --TargetBlocks; }
    // A piece reached goal slot `slot`: one fewer to collect there.
    void CountCollected(int slot);
    bool PiecesLeftToCollect() const { return level_.ingrCountTarget[0] > 0 || level_.ingrCountTarget[1] > 0; }

    void AddScore(int points) { Score += points; }
    // The stars the score has reached (never fewer).
    void RaiseStars();
    // Won when the goal is met with the one-star score; lost when the limit has run out first
    // (which is then held at 0). A score level is decided only by the limit.
    LevelResult Decide();

private:
    LevelFields& level_;
};

}  // namespace game
