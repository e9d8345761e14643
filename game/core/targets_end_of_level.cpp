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

engine::Routine LevelManager::PreWinAnimationsCor() {
    InitScript* profile = InitScript::Instance;
    if (profile != nullptr && !profile->losingLifeEveryGame) profile->AddLife(1);
    ShowOnLevelCanvas(*this, "CompleteLabel", true);
    co_await engine::Seconds(1);

    // What is left of the limit becomes striped pieces; a time level gets a fixed eight.
    const int n = limitType == LIMIT::TIME ? 8 : Limit;
    std::vector<engine::Ref<Item>> chosen;
    for (Item* i : GetRandomItems(n)) chosen.push_back(i->Self<Item>());
    for (auto& ref : chosen) {
        Item* i = ref.get();
        if (i == nullptr) continue;
        if (limitType == LIMIT::MOVES) Limit -= 1;
        i->nextType = engine::Random::Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED : ItemsTypes::HORIZONTAL_STRIPPED;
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
    BoardPlaySound("complete", 0);
    ShowOnLevelCanvas(*this, "PreCompleteBanner", true);
    co_await engine::Seconds(3);
    ShowOnLevelCanvas(*this, "PreCompleteBanner", false);

    if (profile != nullptr) {
        if (stars == 3) profile->AddCoins(threeStarCoin);
        else if (stars == 2) profile->AddCoins(twoStarCoin);
        else if (stars == 1) profile->AddCoins(oneStarCoin);
    }
    engine::KeyValueStore& store = engine::Engine::Get().Store();
    if (store.GetInt(InitScript::GetLevelKey(currentLevel), 0) < stars) {
        if (profile != nullptr) profile->SaveLevelStarsCount(currentLevel, stars);
        else store.SetInt(InitScript::GetLevelKey(currentLevel), stars);
    }
    // Kept in memory; the next save of the store writes them.
    if (store.GetInt(keys::LevelScore(currentLevel), 0) < Score) store.SetInt(keys::LevelScore(currentLevel), Score);
    SetGameStatus(GameState::Win);
}

}  // namespace game
