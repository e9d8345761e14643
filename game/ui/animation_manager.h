#pragma once
// AnimationManager: the controller of every popup and banner. It sits on the menu object and
// chooses what to do by that object's name: what to prepare when the menu is shown, what its
// buttons do, what happens when its show animation ends, whether the back key closes it, and
// which game state follows when it closes. Menus report back to the game flow only by
// writing game states.
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/routine/routine.h"
#include "game/profile/boost_type.h"

namespace game {

class AnimationManager : public engine::Component {
public:
    bool PlayOnEnable = true;
    // The player pressed play in the pre-level menu offered right after a completed level.
    bool clickedPlay = false;
    // The menu's show animation (on the menu object); its events call OnFinished and WaitForGiveUp.
    engine::Animator* anim = nullptr;
    // Popups of "CanvasGlobal" dim what lies under them; banners of the level do not.
    bool shaded = true;

    // [SECTION] button operations
    void Play();
    void CloseMenu();
    void Next();
    void BackToMap();
    void PlayTutorial();
    void Info();
    void ShowInfo();
    void BuyGems();
    void BuyLifeShop();
    void Buy(engine::GameObject& pack);
    void BuyLife(engine::GameObject& button);
    void BuyBoost(BoostType boostType, int price, int count);
    void BuyFailed(engine::GameObject& button);
    void GoOnFailed();
    void GiveUp();
    void SoundOff(engine::GameObject& Off);
    void MusicOff(engine::GameObject& Off);
    void ShowAds();
    void GoRate();
    void PlaySoundButton();
    void SwishSound();

    // [SECTION] animation events
    void OnFinished();
    void WaitForGiveUp();

    // [SECTION] internal operations
    // Shows "Image/TargetCheck<n>" when check holds, else "Image/TargetUnCheck<n>"; hides the other.
    void TargetCheck(bool check, int n);
    void ShowGameOver();
    // The stars of the level-complete menu pop in one by one.
    engine::Routine MenuComplete();
    // The score label counts up in steps of 500 to the level score.
    engine::Routine MenuCompleteScoring();

    // Whether the back key closes a menu of this name.
    static bool ClosesOnBackKey(const std::string& menuName);
    // Switches the menu on; a menu still shrinking from its close is first switched off, so
    // its opening runs again.
    static void Open(engine::GameObject& menu);
    // The close motion, then the menu goes off (immediately for objects without a controller).
    static void Hide(engine::GameObject& menu);
    bool closing() const { return closing_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void NextLevelBookkeeping();
    void MarkGoals();
    void SetStarsShown(int count);
    void RaiseAboveOtherMenus();
    void StartCloseMotion();
    bool BannerWaiting() const;

    engine::TweenHandle closeTween_;
    bool closing_ = false;
};

}  // namespace game
