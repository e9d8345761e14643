/*
 * Reads the running game's board, profile and level state and returns the first broken rule as
 * text. Check runs the state, board and profile checks in that order, stops at the first failure,
 * then times how long input stays locked and how long Limit stays negative. The static checks read
 * global game objects and keep nothing, so they can be called alone. The timers and the frame
 * counter live in the checker, so one instance has to follow a whole run.
 */
#include "game/playtest/soak_invariants.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/core/level_manager.h"
#include "game/profile/boost_type.h"
#include "game/profile/init_script.h"

namespace game::soak {

namespace {

std::string Where(const Square* s) { return s == nullptr ? "none" : fmt::format("({}, {})", s->col, s->row); }

// The swap routine exchanges the cells' links first and the pieces' links 0.2 s later: while
// the lock is held, a piece whose cell holds the partner that points back to the piece's new
// cell is that pair, and nothing else is.
bool CrossedBySwap(const Item& piece, const Square& cellHoldingIt) {
    // Take A from cell a and B from cell b: once the cells are exchanged, a holds B while B still
    // points to b. For B in a, the partner is b's piece A, which points back to a, so the pair
    // passes. Without the lock the same crossing is reported.
    if (!LevelManager::DragBlocked || piece.square == nullptr) return false;
    const Item* partner = piece.square->GetItem();
    return partner != nullptr && partner != &piece && partner->square == &cellHoldingIt;
}

}  // namespace

std::string InvariantChecker::CheckBoard(bool everyPiece) {
    const LevelManager* lm = LevelManager::THIS;
    if (lm == nullptr) return "";
    for (const auto& ref : lm->squaresArray) {
        const Square* s = ref.get();
        if (s == nullptr) continue;
        const Item* i = s->GetItem();
        if (i == nullptr) continue;
        if (!s->CanGoInto()) {
            return fmt::format("cell {} of kind {} cannot hold a piece but holds one (colour {})", Where(s),
                               static_cast<int>(s->type), i->COLOR);
        }
        // A piece with no cell at all fails too: CrossedBySwap turns down a null link, and the
        // message gives the cell as none.
        if (i->square != s && !CrossedBySwap(*i, *s)) {
            return fmt::format("cell {} holds a piece whose cell is {}", Where(s), Where(i->square));
        }
    }
    if (!everyPiece) return "";
    // The loop above starts from the cells, so it can't see a piece that claims a cell which
    // doesn't hold it. Pieces being destroyed or without a cell are passed over.
    for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Item")) {
        const Item* i = o->GetComponent<Item>();
        if (i == nullptr || i->square == nullptr || i->destroying) continue;
        const Item* held = i->square->GetItem();
        // A crossed pair passes here as well, but without asking for the lock: the piece in this
        // one's cell must point to a cell that holds this one.
        if (held != i && !(held != nullptr && held->square != nullptr && held->square->GetItem() == i)) {
            return fmt::format(
                "a piece (colour {}) says its cell is {}, which holds {}", i->COLOR, Where(i->square),
                held == nullptr ? std::string("nothing") : fmt::format("a piece of colour {}", held->COLOR));
        }
    }
    return "";
}

std::string InvariantChecker::CheckProfile() {
    const InitScript* profile = InitScript::Instance;
    if (profile != nullptr && (InitScript::Lifes < 0 || InitScript::Lifes > profile->CapOfLife)) {
        return fmt::format("lives {} outside 0..{}", InitScript::Lifes, profile->CapOfLife);
    }
    if (InitScript::Coins < 0) return fmt::format("gems {} below 0", InitScript::Coins);
    engine::KeyValueStore& store = engine::Engine::Get().Store();
    if (store.GetInt("Coins") < 0) return fmt::format("stored gems {} below 0", store.GetInt("Coins"));
    for (int k = 0; k < static_cast<int>(BoostType::None); ++k) {
        const char* name = BoostName(static_cast<BoostType>(k));
        if (store.GetInt(name) < 0) return fmt::format("boost stock {} is {}", name, store.GetInt(name));
    }
    return "";
}

std::string InvariantChecker::CheckState() {
    const LevelManager* lm = LevelManager::THIS;
    if (lm == nullptr) return "";
    const int value = static_cast<int>(lm->gameStatus());
    switch (lm->gameStatus()) {
        case GameState::Highscore:
        case GameState::BlockedGame:
        case GameState::Tutorial:
        case GameState::PreTutorial:
        case GameState::WaitForPotion:
            return fmt::format("state {} ({}), which the game flow never enters", GameStateName(lm->gameStatus()),
                               value);
        default: break;
    }
    if (value < 0 || value > static_cast<int>(GameState::RegenLevel))
        return fmt::format("state value {} out of range", value);
    return "";
}

std::string InvariantChecker::Check(double scaledSeconds) {
    if (std::string broken = CheckState(); !broken.empty()) return broken;
    // The cells are checked every frame; the pieces' side (a scan of every object) every few.
    if (std::string broken = CheckBoard(++frames_ % kPieceScanEvery == 0); !broken.empty()) return broken;
    if (std::string broken = CheckProfile(); !broken.empty()) return broken;
    const LevelManager* lm = LevelManager::THIS;
    if (lm == nullptr) {
        Reset();
        return "";
    }
    const GameState st = lm->gameStatus();
    const bool inPlay = st == GameState::Playing || st == GameState::RegenLevel;
    // Held: the lock during play, or a reshuffle that does not end.
    if ((inPlay && LevelManager::DragBlocked) || st == GameState::RegenLevel) {
        // The sum covers one unbroken hold; a frame without the lock clears it. A call with 0
        // seconds tests the rules again without adding time.
        lockHeld_ += scaledSeconds;
        longestLock_ = std::max(longestLock_, lockHeld_);
        if (lockHeld_ > lockLimitSeconds_) {
            return fmt::format("input locked for {:.1f} s of play (state {}, DragBlocked {})", lockHeld_,
                               GameStateName(st), LevelManager::DragBlocked);
        }
    } else {
        lockHeld_ = 0;
    }
    // In play a negative Limit is tolerated for as many seconds as the lock; in other states it is
    // reported at once.
    if (lm->Limit < 0) {
        if (!inPlay)
            return fmt::format("Limit {} in state {}, after the win-or-lose check", lm->Limit, GameStateName(st));
        limitNegative_ += scaledSeconds;
        if (limitNegative_ > lockLimitSeconds_) {
            return fmt::format("Limit {} for {:.1f} s of play: the win-or-lose check never ran", lm->Limit,
                               limitNegative_);
        }
    } else {
        limitNegative_ = 0;
    }
    return "";
}

}  // namespace game::soak
