#pragma once
// LevelProgress: where the level in play stands against its goal, as the player is shown it.
// The level file sets the goal and the limit (the flow's LevelFields); the rules core decides
// what each move does and the result, and the progress keeps what its events showed: the goal
// counted down, the score and the stars.
#include "game/rules/level_fields.h"

namespace game {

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

    void BlockLayerCleared() { --TargetBlocks; }
    // A piece reached goal slot `slot`: one fewer to collect there.
    void CountCollected(int slot);

    void AddScore(int points) { Score += points; }
    // The stars the score has reached (never fewer).
    void RaiseStars();

private:
    LevelFields& level_;
};

}  // namespace game
