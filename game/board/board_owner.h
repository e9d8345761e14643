#pragma once
// BoardOwner: what the board tells the level that holds it. The rules core decides; the board
// shows the pieces and cells, and the owner shows the rest of what the rules did: the state
// of play, the limit, the score, the goal and the boosts spent. The game flow implements it;
// a test implements a small one to run a board on its own.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/rules/game_state.h"
#include "game/rules/level_types.h"
#include "game/rules/rules_types.h"

namespace game {

class BoardOwner {
public:
    virtual GameState gameStatus() const = 0;
    // The rules' state of play reached: Playing at the end of the entry slide and of a
    // reshuffle, RegenLevel, PreWinAnimations, Win and PreFailed.
    virtual void SetGameStatus(GameState state) = 0;

    // The rules' values for the level about to start: the designers' scores and the pre-level
    // boosts chosen for it (which the owner spends as it hands them over).
    virtual RulesConfig LevelRulesConfig() = 0;
    // The limit is now `limit` moves or seconds; `moves` swaps have stood so far.
    virtual void ShowLimit(int limit) = 0;
    virtual void ShowMoves(int moves) = 0;
    // Points scored at `at` (colour -1 for a cell's layer).
    virtual void ShowScore(int points, engine::Vec3 at, int color) = 0;
    // A block layer came off a cell: one fewer to clear.
    virtual void ShowBlockCleared() = 0;
    // `piece` (a piece, or a block layer for slot -1) counts for goal slot `slot`: its
    // picture flies from `at` to the goal panel (none when the piece is already gone).
    virtual void ShowCollected(int slot, engine::GameObject* piece, engine::Vec3 at) = 0;
    // The Hand boost was spent on the swap just played.
    virtual void HandSpent() = 0;
    // The end of a won level has fired everything: its banner shows until the result.
    virtual void ShowLevelComplete() = 0;
    // Fresh pieces were dealt (a new board or a reshuffle).
    virtual void PiecesGenerated() = 0;
    // A sound of the effects roster by field name (index -1: a random entry of a list field).
    virtual void PlaySound(const std::string& name, int index) = 0;

protected:
    ~BoardOwner() = default;
};

}  // namespace game
