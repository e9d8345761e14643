/*
 * Holds lives, gems and the life timer in static members and mirrors them to the key-value store.
 * Awake repairs the stored values, loads them and, on a first launch, replaces them with the
 * starting balances. After that a balance operation changes the static, writes it to the store and
 * saves. Leaving the app first credits elapsed time through the life counter, then stores timer,
 * lives and exit moment together. Work outside the profile, such as loading a level or playing
 * music, goes through optional hooks that are tested before each call.
 */
#include "game/profile/init_script.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/time/wall_clock.h"
#include "game/profile/developer_keys.h"
#include "game/profile/lifes_add_counter.h"
#include "game/profile/profile_hooks.h"
#include "game/profile/profile_keys.h"
#include "game/profile/stored_ranges.h"

namespace game {

namespace {

engine::KeyValueStore& Store() { return engine::Engine::Get().Store(); }

}  // namespace

// [SECTION] start-up and leaving

void InitScript::ResetStatics() {
    // Only memory is cleared; the store keeps its values, and the next Awake loads the balances
    // from it again.
    openLevel = 0;
    RestLifeTimer = 0;
    DateOfExit.clear();
    Lifes = 0;
    Coins = 0;
    waitedPurchaseGems = 0;
    sound = false;
    music = false;
}

void InitScript::Awake() {
    if (Hooks().configureApp) Hooks().configureApp(60, true);
    Instance = this;

    // The repair comes before the load, so the statics take the repaired values. FirstLaunch comes
    // after it, or the load would put the stored values over the starting balances.
    RepairStoredValues(Store(), CapOfLife);
    LoadBalances();
    if (Store().GetInt(keys::Lauched, 0) == 0) FirstLaunch();
    // A save that could not be opened at launch may open at a later save: its values win, and
    // the balances here must follow them.
    Store().SetReloadHandler([] {
        // The handler captures no object and goes through Instance for the cap; OnDestroy removes
        // it again.
        if (Instance != nullptr) RepairStoredValues(Store(), Instance->CapOfLife);
        engine::Log::Info("The saved profile could be read again: {} lives, {} gems", Store().GetInt(keys::Lifes, 0),
                          Store().GetInt(keys::Coins, 0));
        LoadBalances();
    });

    CreateRatePrompt();
    StartAudio();
    if (Hooks().prepareAdvertising) Hooks().prepareAdvertising();

    // The menus start hidden. This runs after CreateRatePrompt, so the prompt is among the
    // children covered.
    if (engine::GameObject* canvas = engine::GameObject::Find("CanvasGlobal")) {
        for (engine::Transform* child : canvas->transform.children()) child->gameObject().SetActive(false);
    }
}

void InitScript::LoadBalances() {
    // Missing keys give zero balances and an empty exit moment, which the life countdown replaces
    // with the current time.
    RestLifeTimer = Store().GetFloat(keys::RestLifeTimer, 0);
    DateOfExit = Store().GetString(keys::DateOfExit, "");
    Coins = Store().GetInt(keys::Coins, 0);
    Lifes = Store().GetInt(keys::Lifes, 0);
}

void InitScript::FirstLaunch() {
    Lifes = CapOfLife;
    Store().SetInt(keys::Lifes, Lifes);
    Coins = FirstCoins;
    Store().SetInt(keys::Coins, Coins);
    // A switch the player turned off before the first full launch stays off.
    if (!Store().HasKey(keys::Music) || Store().GetInt(keys::Music, 0) != 0) Store().SetInt(keys::Music, 1);
    if (!Store().HasKey(keys::Sound) || Store().GetInt(keys::Sound, 0) != 0) Store().SetInt(keys::Sound, 1);
    // The flag goes into the same save as the starting balances, so a stored flag means that they
    // were stored too.
    Store().SetInt(keys::Lauched, 1);
    Store().Save();
}

void InitScript::CreateRatePrompt() {
    engine::Engine& eng = engine::Engine::Get();
    engine::GameObject* canvas = engine::GameObject::Find("CanvasGlobal");
    // Without the template or the canvas, rate stays empty and ShowRate does nothing.
    if (!eng.HasTemplate("Prefabs/Rate") || canvas == nullptr) return;
    engine::GameObject* prompt = eng.Instantiate("Prefabs/Rate", {0, 0, 0}, canvas);
    if (prompt == nullptr) return;
    prompt->SetActive(false);
    prompt->transform.localPosition = {0, 0, 0};
    prompt->transform.localScale = {1, 1, 1};
    rate = prompt->ref();
}

void InitScript::StartAudio() {
    // The stored switch serves directly as the volume: 0 is silent, 1 is full. FirstLaunch must
    // have run by now, or a new profile without these keys would start muted.
    const float musicVolume = static_cast<float>(Store().GetInt(keys::Music, 0));
    const float soundVolume = static_cast<float>(Store().GetInt(keys::Sound, 0));
    engine::AudioSource* musicSource = nullptr;
    if (engine::GameObject* musicObject = engine::GameObject::Find("Music")) {
        musicSource = musicObject->GetComponent<engine::AudioSource>();
        if (musicSource != nullptr) musicSource->SetVolume(musicVolume);
    }
    if (Hooks().setEffectsVolume) Hooks().setEffectsVolume(soundVolume);
    // The hook takes precedence; the scene's own source plays only when no hook is set, so the two
    // are not both started here.
    if (Hooks().startMusic) {
        Hooks().startMusic();
    } else if (musicSource != nullptr && musicSource->clip) {
        musicSource->Stop();
        musicSource->loop = true;
        musicSource->Play();
    }
}

void InitScript::StoreLeavingState(bool alwaysStoreTimer) {
    // The time since the last exit moment first, or it would be lost when the moment moves on.
    LIFESAddCounter::CreditTimeAway();
    // A pause with the timer at 0 must not wipe the timer a disable stored earlier.
    if (alwaysStoreTimer || RestLifeTimer > 0) Store().SetFloat(keys::RestLifeTimer, RestLifeTimer);
    // CreditTimeAway may have added lives and changed the timer, so both are written only after
    // it.
    Store().SetInt(keys::Lifes, Lifes);
    DateOfExit = engine::WallClock::NowText();
    Store().SetString(keys::DateOfExit, DateOfExit);
    Store().Save();
}

void InitScript::OnApplicationPause(bool paused) {
    // Nothing is reloaded on resume: the countdown credits the time away from DateOfExit.
    if (paused) StoreLeavingState(false);
}

void InitScript::OnApplicationQuit() { StoreLeavingState(false); }

void InitScript::OnEnable() {
    if (Hooks().subscribeLevelSelected)
        Hooks().subscribeLevelSelected([](int level) {
            if (Instance != nullptr) Instance->OnLevelClicked(level);
        });
}

void InitScript::OnDisable() {
    if (Hooks().unsubscribeLevelSelected) Hooks().unsubscribeLevelSelected();
    // Unlike a pause or quit, a disable writes the timer even when it is 0.
    StoreLeavingState(true);
}

void InitScript::OnDestroy() {
    // If another profile has become Instance since, its pointer and reload handler must survive
    // the end of this one.
    if (Instance == this) {
        Instance = nullptr;
        Store().SetReloadHandler(nullptr);
    }
}

// [SECTION] balances

void InitScript::AddLife(int count) {
    // With a cap of 5, adding 3 to 4 lives gives 5; the excess is dropped.
    Lifes = std::min(Lifes + count, CapOfLife);
    Store().SetInt(keys::Lifes, Lifes);
    Store().Save();
}

void InitScript::SpendLife(int count) {
    if (Lifes <= 0) return;
    // Spending 3 with 1 life left gives 0, not a negative count.
    Lifes = std::max(Lifes - count, 0);
    Store().SetInt(keys::Lifes, Lifes);
    Store().Save();
}

void InitScript::RestoreLifes() {
    Lifes = CapOfLife;
    Store().SetInt(keys::Lifes, Lifes);
    Store().Save();
}

int InitScript::GetLife() {
    // SetLifes can put the count above the cap without storing it; reading through here brings
    // memory and store back in line.
    if (Lifes > CapOfLife) {
        Lifes = CapOfLife;
        Store().SetInt(keys::Lifes, Lifes);
        Store().Save();
    }
    return Lifes;
}

void InitScript::AddCoins(int count) {
    Coins += count;
    Store().SetInt(keys::Coins, Coins);
    Store().Save();
}

void InitScript::SpendCoins(int count) {
    PlaySound("cash");
    Coins -= count;
    Store().SetInt(keys::Coins, Coins);
    Store().Save();
}

void InitScript::BuyBoost(BoostType boostType, int /*price*/, int count) {
    if (boostType == BoostType::None) return;
    Store().SetInt(keys::Boost(boostType), count);
    Store().Save();
}

void InitScript::SpendBoost(BoostType boostType) {
    if (boostType == BoostType::None) return;
    const std::string key = keys::Boost(boostType);
    // Boost stock has no static copy: it is read from the store and written back each time.
    Store().SetInt(key, Store().GetInt(key, 0) - 1);
    Store().Save();
}

void InitScript::SaveLevelStarsCount(int level, int starsCount) {
    engine::Log::Info("Stars count {} of level {} saved.", starsCount, level);
    // Overwrites without comparing, so a caller that wants to keep the best result checks first,
    // as StoreWin does.
    Store().SetInt(GetLevelKey(level), starsCount);
}

void InitScript::StoreWin(int level, int starsCount, int score, int gems, bool giveLifeBack) {
    engine::KeyValueStore& store = Store();
    // The cap belongs to the instance, so without one no life is given back; gems, stars and score
    // are still stored.
    if (giveLifeBack && Instance != nullptr) {
        Lifes = std::min(Lifes + 1, Instance->CapOfLife);
        store.SetInt(keys::Lifes, Lifes);
    }
    if (gems != 0) {
        Coins += gems;
        store.SetInt(keys::Coins, Coins);
    }
    // With 2 stars stored, a win with 3 writes 3 and a win with 1 changes nothing. The score is
    // compared separately, so a win with fewer stars can still raise it.
    if (store.GetInt(GetLevelKey(level), 0) < starsCount) {
        if (Instance != nullptr) {
            Instance->SaveLevelStarsCount(level, starsCount);
        } else {
            store.SetInt(GetLevelKey(level), starsCount);
        }
    }
    if (store.GetInt(keys::LevelScore(level), 0) < score) store.SetInt(keys::LevelScore(level), score);
    if (store.Save()) {
        engine::Log::Info("Level {} won: {} stars, score {}, {} gems saved.", level, starsCount, score, gems);
    }
}

std::string InitScript::GetLevelKey(int number) { return keys::LevelStars(number); }

float InitScript::RegenerationPeriod() const {
    // The result is in seconds: the default 0 hours, 15 minutes and 60 seconds give 0 + 900 + 60 =
    // 960.
    return TotalTimeForRestLifeHours * 60 * 60 + TotalTimeForRestLifeMin * 60 + TotalTimeForRestLifeSec;
}

// [SECTION] map, rewards and purchases

void InitScript::OnLevelClicked(int number) {
    for (const char* menu : {"MenuPlay", "GemsShop", "LiveShop"}) {
        engine::GameObject* open = GlobalMenu(menu);
        // A click on the map is ignored while one of these menus is open, before anything is
        // stored.
        if (open != nullptr && open->activeSelf()) return;
    }
    // Stored before the load, so this key keeps the number even when the load fails; openLevel and
    // LastUnlock change only after it succeeds.
    Store().SetInt(keys::OpenLevel, number);
    Store().Save();
    // A level that cannot be read has no pre-level menu: its Play would spend a life on
    // nothing. The flow has shown the player why.
    if (Hooks().loadLevel && !Hooks().loadLevel(number)) return;
    openLevel = number;
    engine::Log::Info("open level initscript {}", number);
    if (Store().HasKey(keys::LastUnlock)) {
        engine::Log::Info("if {}", number);
        Store().DeleteKey(keys::LastUnlock);
    }
    Store().SetInt(keys::LastUnlock, number);
    if (engine::GameObject* menuPlay = GlobalMenu("MenuPlay")) menuPlay->SetActive(true);
}

void InitScript::CheckRewardedAds() {
    engine::GameObject* reward = GlobalMenu("Reward");
    // Without the "Reward" menu no case runs and nothing is granted.
    if (reward == nullptr) return;
    switch (currentReward) {
        case RewardedAdsType::GetLifes:
            if (Hooks().showRewardIcon) Hooks().showRewardIcon(*reward, 1);
            reward->SetActive(true);
            RestoreLifes();
            if (engine::GameObject* shop = GlobalMenu("LiveShop")) CloseMenu(*shop);
            break;
        case RewardedAdsType::GetGems:
            if (Hooks().showRewardIcon) Hooks().showRewardIcon(*reward, 0);
            reward->SetActive(true);
            AddCoins(rewardedGems);
            if (engine::GameObject* shop = GlobalMenu("GemsShop")) CloseMenu(*shop);
            break;
        case RewardedAdsType::GetGoOn:
            // Going on is left to the hook and changes no balance here.
            if (engine::GameObject* preFailed = GlobalMenu("PreFailed")) {
                if (Hooks().goOnFailed) Hooks().goOnFailed(*preFailed);
            }
            break;
    }
}

void InitScript::PurchaseSucceded() {
    AddCoins(waitedPurchaseGems);
    // Cleared once credited, so a repeated confirmation adds 0 gems.
    waitedPurchaseGems = 0;
}

void InitScript::ShowRate() {
    if (rate) rate->SetActive(true);
}

// [SECTION] developer shortcut

void InitScript::Update() {
    if (!DeveloperKeys::On() || !engine::Input::GetKeyUp("U")) return;
    engine::Log::Info("11");
    engine::GameObject* levels = engine::GameObject::Find("Levels");
    if (levels == nullptr) return;
    // SaveLevelStarsCount does not save, so one save after the loop covers all the levels, and the
    // map is refreshed last. A level with more stars is set to 1 as well.
    for (int i = 1; i < levels->transform.childCount(); ++i) SaveLevelStarsCount(i, 1);
    Store().Save();
    if (Hooks().refreshMap) Hooks().refreshMap();
}

}  // namespace game
