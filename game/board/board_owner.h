#pragma once
// BoardOwner: what the board asks of the level that holds it. The board keeps its cells and
// pieces; the game state, the moves or seconds left, the score and the goal belong to the
// owner, and the board changes them only through these calls. The game flow implements it;
// a test implements a small one to run a board on its own.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/rules/game_state.h"
#include "game/rules/level_types.h"

namespace game {

class BoardOwner {
public:
    virtual GameState gameStatus() const = 0;
    // The board writes Playing when its entry slide ends and RegenLevel around a reshuffle.
    virtual void SetGameStatus(GameState state) = 0;

    // A standing swap: one move off a moves limit and a new move number for the hint search.
    virtual void SpendMove() = 0;
    // The number of the move in play, which a hint shown for an older move is dropped by.
    virtual int CurrentMove() const = 0;
    // Seconds (or moves) given back, as the five seconds a bonus piece carries.
    virtual void AddLimit(int amount) = 0;
    // Whether the armed boost is the Hand, which makes the next swap stand without a run;
    // SpendHandBoost spends it on that swap.
    virtual bool HandBoostArmed() const = 0;
    virtual void SpendHandBoost() = 0;

    // A piece destroyed with points, and a hit on a cell's layer of the given kind (a block
    // layer also comes off the blocks still to clear).
    virtual void PieceScored(engine::Vec3 at, int color) = 0;
    virtual void CellHit(SquareTypes kind, engine::Vec3 at) = 0;
    // A destroyed piece or block layer, which may count for the goal.
    virtual void CheckCollectedTarget(engine::GameObject& piece) = 0;
    // Whether a collected piece is still flying to its goal panel.
    virtual bool CollectedPieceFlying() const = 0;
    // The cascade ended in play: is the level won or lost?
    virtual void CheckWinLose() = 0;
    // Fresh pieces were generated (a new board or a reshuffle).
    virtual void PiecesGenerated() = 0;
    // The regeneration recoloured the board: the chosen pre-level boosts go on it now.
    virtual void SetPreBoosts() = 0;
    // A sound of the effects roster by field name (index -1: a random entry of a list field).
    virtual void PlaySound(const std::string& name, int index) = 0;

protected:
    ~BoardOwner() = default;
};

}  // namespace game
