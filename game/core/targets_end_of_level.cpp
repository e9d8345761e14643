// The win sequence, from the goal met to the result stored and the state Win.
#include "engine/core/engine.h"
#include "game/core/level_manager.h"
#include "game/profile/init_script.h"
#include "game/profile/profile_keys.h"

namespace game {

namespace {

void ShowOnLevelCanvas(const LevelManager& lm, const char* name, bool show) {
    if (lm.Level == nullptr) return;
    if (engine::Transform* t = lm.Level->transform.Find(std::string("Canvas/") + name)) t->gameObject().SetActive(show);
}

}  // namespace

int LevelManager::StarCoins(int starsCount) const {
    if (starsCount >= 3) return threeStarCoin;
    if (starsCount == 2) return twoStarCoin;
    if (starsCount == 1) return oneStarCoin;
    return 0;
}

engine::Routine LevelManager::PreWinAnimationsCor() {
    // The win is decided here, so it goes to disk here, in one save with the life given back:
    // a kill during the fireworks, the menu or the walk must not lose it. What the fired moves
    // add (a better score, more stars) is saved the same way at the end.
    InitScript* profile = InitScript::Instance;
    paidAtWin = StarCoins(stars);
    InitScript::StoreWin(currentLevel, stars, Score, paidAtWin, profile != nullptr && !profile->losingLifeEveryGame);
    ShowOnLevelCanvas(*this, "CompleteLabel", true);
    // The rules turn the limit left into stripes and fire every special; the board shows it,
    // and ShowLevelComplete puts up the banner when it is done.
    co_return;
}

void LevelManager::ShowLevelComplete() {
    ShowOnLevelCanvas(*this, "CompleteLabel", false);
    board.BoardPlaySound("complete", 0);
    ShowOnLevelCanvas(*this, "PreCompleteBanner", true);
}

void LevelManager::StoreEndOfLevel() {
    ShowOnLevelCanvas(*this, "PreCompleteBanner", false);
    InitScript::StoreWin(currentLevel, stars, Score, StarCoins(stars) - paidAtWin, false);
}

}  // namespace game
