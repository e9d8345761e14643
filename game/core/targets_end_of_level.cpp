// The win sequence, from the goal met to the result stored and the state Win.
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/board/item.h"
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
    const int paid = StarCoins(stars);
    InitScript::StoreWin(currentLevel, stars, Score, paid, profile != nullptr && !profile->losingLifeEveryGame);
    ShowOnLevelCanvas(*this, "CompleteLabel", true);
    co_await engine::Seconds(1);

    // What is left of the limit becomes striped pieces; a time level gets a fixed eight.
    const int n = limitType == LIMIT::TIME ? 8 : Limit;
    std::vector<engine::Ref<Item>> chosen;
    for (Item* i : GetRandomItems(n)) chosen.push_back(i->Self<Item>());
    for (auto& ref : chosen) {
        Item* i = ref.get();
        if (i == nullptr) continue;
        if (limitType == LIMIT::MOVES) progress.SpendLimit();
        i->nextType = engine::Random::Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED
                                                       : ItemsTypes::HORIZONTAL_STRIPPED;
        i->ChangeType();
        co_await engine::Seconds(0.5f);
    }
    co_await engine::Seconds(0.3f);

    for (;;) {
        std::vector<Item*> extras = GetAllExtaItems();
        if (extras.empty() || gameStatus() == GameState::Win) {
            co_await engine::Seconds(1);
            break;
        }
        extras.front()->DestroyItem(false, "", false);
        DragBlocked = true;
        co_await engine::Seconds(0.1f);
        FindMatches();
        co_await engine::Seconds(1);
        while (DragBlocked) co_await engine::FixedStep();
    }

    while (DragBlocked || !GetMatches(FindSeparating::NONE, 3).empty()) co_await engine::Seconds(0.2f);

    ShowOnLevelCanvas(*this, "CompleteLabel", false);
    board.BoardPlaySound("complete", 0);
    ShowOnLevelCanvas(*this, "PreCompleteBanner", true);
    co_await engine::Seconds(3);
    ShowOnLevelCanvas(*this, "PreCompleteBanner", false);

    InitScript::StoreWin(currentLevel, stars, Score, StarCoins(stars) - paid, false);
    SetGameStatus(GameState::Win);
}

}  // namespace game
