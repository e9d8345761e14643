// The no-move banner, the reshuffle and the recolouring of fresh pieces.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/board/board.h"
#include "game/board/item.h"
#include "game/board/square.h"

namespace game {

void Board::NoMatches() { StartRoutine(NoMatchesCor()); }

// The state leaves Playing before the wait, so a second run started meanwhile ends at the first
// check instead of regenerating twice.
engine::Routine Board::NoMatchesCor() {
    if (owner_.gameStatus() != GameState::Playing) co_return;
    BoardPlaySound("noMatch");
    if (engine::GameObject* banner = engine::GameObject::Find("Canvas/NoMoreMatches")) banner->SetActive(true);
    owner_.SetGameStatus(GameState::RegenLevel);
    co_await engine::Seconds(1.0f);
    ReGenLevel();
}

void Board::ReGenLevel() {
    DragBlocked = true;
    // In Playing the old pieces stay on the board; in any other state they are destroyed before
    // new ones are made.
    if (owner_.gameStatus() != GameState::Playing) DestroyItems(owner_.gameStatus() == GameState::RegenLevel);
    owner_.PiecesGenerated();
    StartRoutine(RegenMatches(false));
}

bool Board::RecolourMatches() {
    std::vector<std::vector<Item*>> groups = GetMatches(FindSeparating::NONE, 3);
    int rounds = 0;
    while (!groups.empty()) {
        // The empty test comes first, so a last permitted round that clears the board still
        // succeeds. With a limit of 2, the third pass gives up.
        if (rounds++ >= maxRecolourRounds) {
            engine::Log::Warning("Recolouring gave up after {} rounds: {} runs of three are left on the board",
                                 maxRecolourRounds, groups.size());
            return false;
        }
        for (auto& group : groups) {
            // The offset grows along the run, so three pieces of colour 2 ask for 2, 3 and 4.
            for (size_t k = 0; k < group.size(); ++k) group[k]->GenColor(group[k]->COLOR + static_cast<int>(k), false);
        }
        // New colours can line up with their neighbours, so the search is repeated.
        groups = GetMatches(FindSeparating::NONE, 3);
    }
    return true;
}

engine::Routine Board::RegenMatches(bool onlyFallingArg) {
    ++regenRunning_;
    if (owner_.gameStatus() == GameState::RegenLevel) co_await engine::Seconds(0.5f);
    if (onlyFallingArg) onlyFalling = true;
    else GenerateNewItems(false);
    co_await engine::FixedStep();
    RecolourMatches();
    co_await engine::FixedStep();
    owner_.SetPreBoosts();
    // A full regeneration lifts the lock ReGenLevel set; a falling-only one leaves DragBlocked as
    // it is.
    if (!onlyFallingArg) DragBlocked = false;
    onlyFalling = false;
    --regenRunning_;
    if (owner_.gameStatus() == GameState::RegenLevel) owner_.SetGameStatus(GameState::Playing);
}

}  // namespace game
