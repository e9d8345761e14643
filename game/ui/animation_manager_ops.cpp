// [SECTION] shops, the failed offer, sound switches, level complete and the goal marks.
#include <fmt/format.h>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "game/audio/sound_base.h"
#include "game/core/level_manager.h"
#include "game/profile/init_script.h"
#include "game/profile/shop_purchases.h"
#include "game/ui/animation_manager.h"
#include "game/ui/goal_marks.h"
#include "game/ui/menu_motion.h"

namespace game {
namespace {

void Write(GameState state) {
    if (LevelManager::THIS) LevelManager::THIS->SetGameStatus(state);
}

// Gives nullptr when the canvas or the child is missing, so callers test the result before opening
// it.
engine::GameObject* GlobalChild(const char* name) {
    engine::GameObject* canvas = engine::GameObject::Find("CanvasGlobal");
    if (!canvas) return nullptr;
    engine::Transform* child = canvas->transform.Find(name);
    return child ? &child->gameObject() : nullptr;
}

engine::AudioSource* MusicSource() {
    engine::GameObject* music = engine::GameObject::Find("Music");
    return music ? music->GetComponent<engine::AudioSource>() : nullptr;
}

}  // namespace

void AnimationManager::Next() {
    SoundBase::PlaySound("click");
    CloseMenu();
}

// GoingToMap is set before GameOver is written, so whatever handles that state can already see it.
// CloseMenu comes last: called while the game was still paused, it would write WaitAfterClose
// first.
void AnimationManager::BackToMap() {
    engine::Time::SetTimeScale(1);
    if (LevelManager::THIS) LevelManager::THIS->GoingToMap = true;
    Write(GameState::GameOver);
    CloseMenu();
}

void AnimationManager::PlayTutorial() {
    SoundBase::PlaySound("click");
    Write(GameState::Playing);
}

void AnimationManager::Info() {
    if (engine::GameObject* tutorial = GlobalChild("Tutorial")) Open(*tutorial);
    CloseMenu();
}

void AnimationManager::ShowInfo() {
    if (engine::GameObject* info = GlobalChild("BoostInfo")) Open(*info);
}

void AnimationManager::BuyGems() { shop::BuyGems(); }

void AnimationManager::BuyLifeShop() { shop::BuyLifeShop(); }

void AnimationManager::Buy(engine::GameObject& pack) { shop::Buy(pack, gameObject()); }

void AnimationManager::BuyLife(engine::GameObject& button) { shop::BuyLife(button, gameObject()); }

void AnimationManager::BuyBoost(BoostType boostType, int price, int count) {
    shop::BuyBoost(boostType, price, count, gameObject());
}

// True only while the failed banner is held by WaitForGiveUp. The exact comparison with 0 works
// because the speed is assigned, not computed.
bool AnimationManager::BannerWaiting() const {
    return anim && anim->currentClip() == "bannerFailed" && anim->speed == 0;
}

// Takes coins only while the banner waits for an answer, so a tap before the offer stands or after
// it was answered costs nothing. A price label that cannot be read as a number also ends it.
void AnimationManager::BuyFailed(engine::GameObject& button) {
    if (!BannerWaiting()) return;
    std::optional<int> price = shop::LabelInt(button, "Price");
    if (!price) return;
    if (InitScript::Coins < *price) {
        // The banner's speed is not touched, so it is still waiting when the player returns from
        // the gem shop.
        BuyGems();
        return;
    }
    if (InitScript::Instance) InitScript::Instance->SpendCoins(*price);
    if (auto* b = button.GetComponent<engine::Button>()) b->interactable = false;
    GoOnFailed();
}

// Continues with extra seconds in a timed level and extra moves in any other. Setting the speed to
// 1 ends the wait, and the banner then plays on to its finish.
void AnimationManager::GoOnFailed() {
    if (LevelManager* lm = LevelManager::THIS) {
        lm->board.PlayContinue(lm->limitType == LIMIT::TIME ? lm->ExtraFailedSecs : lm->ExtraFailedMoves);
    }
    if (anim) anim->speed = 1;
    Write(GameState::Playing);
}

// Lets the held banner run on; the game over itself is written by OnFinished when the clip ends.
void AnimationManager::GiveUp() {
    if (anim) anim->speed = 1;
}

void AnimationManager::WaitForGiveUp() {
    if (anim) anim->speed = 0;
}

// Off is the mark shown while sound is off, and its active state decides the direction. If it is
// visible, the volume becomes 1, the mark is hidden and "Sound" is stored as 1; otherwise all
// three go the other way. OnEnable reads the stored value to set the mark.
void AnimationManager::SoundOff(engine::GameObject& Off) {
    const bool wasOff = Off.activeSelf();
    const float volume = wasOff ? 1.0f : 0.0f;
    if (SoundBase::Instance) SoundBase::Instance->Source().SetVolume(volume);
    InitScript::sound = wasOff;
    Off.SetActive(!wasOff);
    engine::Engine::Get().Store().SetInt("Sound", static_cast<int>(volume));
    engine::Engine::Get().Store().Save();
}

void AnimationManager::MusicOff(engine::GameObject& Off) {
    const bool wasOff = Off.activeSelf();
    const float volume = wasOff ? 1.0f : 0.0f;
    // The setting is stored even when no music source is found.
    if (engine::AudioSource* music = MusicSource()) music->SetVolume(volume);
    InitScript::music = wasOff;
    Off.SetActive(!wasOff);
    engine::Engine::Get().Store().SetInt("Music", static_cast<int>(volume));
    engine::Engine::Get().Store().Save();
}

// The reward kind has to be set before the ad is requested. A menu with none of these names leaves
// the previous kind in place. The menu closes even without a profile.
void AnimationManager::ShowAds() {
    const std::string& name = gameObject().name;
    if (InitScript* profile = InitScript::Instance) {
        if (name == "GemsShop") profile->currentReward = RewardedAdsType::GetGems;
        if (name == "LiveShop") profile->currentReward = RewardedAdsType::GetLifes;
        if (name == "PreFailed") profile->currentReward = RewardedAdsType::GetGoOn;
        profile->ShowRewardedAds();
    }
    CloseMenu();
}

void AnimationManager::GoRate() {
    const std::string url = InitScript::Instance ? InitScript::Instance->RateURL : std::string();
    engine::Engine::Get().platform().OpenUrl(url);
}

void AnimationManager::PlaySoundButton() { SoundBase::PlaySound("click"); }

void AnimationManager::SwishSound() { SoundBase::PlaySound("swish", 1); }

void AnimationManager::TargetCheck(bool check, int n) {
    engine::Transform* on = transform().Find(fmt::format("Image/TargetCheck{}", n));
    engine::Transform* off = transform().Find(fmt::format("Image/TargetUnCheck{}", n));
    // Both marks must exist; with only one of them, neither is changed.
    if (!on || !off) return;
    on->gameObject().SetActive(check);
    off->gameObject().SetActive(!check);
}

// Switches this menu off directly, without the close motion, so that the game-over menu replaces
// it at once.
void AnimationManager::ShowGameOver() {
    SoundBase::PlaySound("gameOver", 1);
    if (engine::GameObject* canvas = engine::GameObject::Find("Canvas")) {
        if (engine::Transform* menu = canvas->transform.Find("MenuGameOver")) menu->gameObject().SetActive(true);
    }
    gameObject().SetActive(false);
}

// OnEnable has hidden all the stars, so this only needs to show the earned ones. Three stars
// appear at about 0, 0.5 and 1 second; with none earned, nothing happens.
engine::Routine AnimationManager::MenuComplete() {
    const int stars = LevelManager::THIS ? LevelManager::THIS->stars : 0;
    for (int i = 1; i <= stars; ++i) {
        if (engine::Transform* star = transform().Find(fmt::format("Image/Star{}", i)))
            star->gameObject().SetActive(true);
        // Sound variants count from 0, so the first star plays variant 0 and the third plays
        // variant 2.
        SoundBase::PlaySound("star", i - 1);
        co_await engine::Seconds(0.5f);
    }
}

engine::Routine AnimationManager::MenuCompleteScoring() {
    engine::Transform* found = transform().Find("Image/Score");
    engine::Text* label = found ? found->gameObject().GetComponent<engine::Text>() : nullptr;
    if (!label) co_return;
    // The label can be destroyed during a wait, so it is held by a Ref that is tested after each
    // one.
    engine::Ref<engine::Text> score = label->Self<engine::Text>();
    for (int v = 0; v <= LevelManager::Score; v += 500) {
        if (!score) co_return;
        score->text = fmt::format("{}", v);
        co_await engine::Seconds(0.00001f);
    }
    // The loop stops at the last multiple of 500, so the exact score is set here: 1250 shows 0,
    // 500, 1000 and then 1250.
    if (score) score->text = fmt::format("{}", LevelManager::Score);
}

// The second line of the menu stands for the score and the first for the level's goal.
void AnimationManager::MarkGoals() {
    const LevelManager* lm = LevelManager::THIS;
    if (!lm) return;
    TargetCheck(ui::ScoreLineMet(*lm), 2);
    TargetCheck(ui::GoalLineMet(*lm), 1);
}

}  // namespace game
