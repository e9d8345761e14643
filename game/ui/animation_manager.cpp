// [SECTION] showing, closing, the back key, Play and the end of the show animation.
#include "game/ui/animation_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/widgets.h"
#include "game/audio/sound_base.h"
#include "game/core/boost_icon.h"
#include "game/core/level_manager.h"
#include "game/profile/init_script.h"
#include "game/profile/motion_settings.h"
#include "game/profile/shop_purchases.h"
#include "game/ui/menu_motion.h"
#include "game/ui/ui_hooks.h"

namespace game {
namespace {

engine::KeyValueStore& Store() { return engine::Engine::Get().Store(); }

// Does nothing when there is no LevelManager, so menus can also be used where no level flow
// exists.
void Write(GameState state) {
    if (LevelManager::THIS) LevelManager::THIS->SetGameStatus(state);
}

bool NameContains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

// A path that is not found is ignored, which lets OnEnable and OnDisable try the same paths on
// menus of different layouts.
void SetChildActive(engine::GameObject& parent, const std::string& path, bool active) {
    if (engine::Transform* t = parent.transform.Find(path)) t->gameObject().SetActive(active);
}

}  // namespace

// The match is on the exact name. Menus left out, such as "MenuPause" or "MenuFailed", have to be
// left through their buttons.
bool AnimationManager::ClosesOnBackKey(const std::string& menuName) {
    for (const char* name : {"MenuPlay", "Settings", "BoostInfo", "GemsShop", "LiveShop", "BoostShop", "Reward"}) {
        if (menuName == name) return true;
    }
    return false;
}

void AnimationManager::Open(engine::GameObject& menu) {
    auto* controller = menu.GetComponent<AnimationManager>();
    // Switching off first runs OnDisable, which kills the close tween and clears closing_. Without
    // it the object would already be active, OnEnable would not run, and the tween would still
    // switch the menu off.
    if (controller && controller->closing_) menu.SetActive(false);
    menu.SetActive(true);
}

// Unlike CloseMenu, this plays no sound and writes no game state, so it suits code that only wants
// the menu gone.
void AnimationManager::Hide(engine::GameObject& menu) {
    auto* controller = menu.GetComponent<AnimationManager>();
    if (!controller || !menu.activeInHierarchy()) {
        menu.SetActive(false);
        return;
    }
    controller->StartCloseMotion();
}

void AnimationManager::Awake() {
    // An animator assigned beforehand is kept; otherwise the one on this object is used, if there
    // is one.
    if (!anim) anim = GetComponent<engine::Animator>();
    if (anim) {
        engine::Ref<AnimationManager> self = Self<AnimationManager>();
        anim->onEvent = [self](const std::string& event) {
            if (!self) return;
            if (event == "OnFinished") self->OnFinished();
            if (event == "WaitForGiveUp") self->WaitForGiveUp();
        };
    }
}

void AnimationManager::OnEnable() {
    // A close tween left running would switch the menu off again shortly after it was shown.
    closeTween_.Kill();
    closing_ = false;
    transform().localScale = {1, 1, 1};
    // Reduced motion: the menu stands still at full size, opening and closing in the same time.
    if (anim) anim->holdScale = ReducedMotion();
    RaiseAboveOtherMenus();
    if (engine::Transform* parent = transform().parent()) ui::RefreshShade(parent->gameObject());

    const std::string& name = gameObject().name;
    if (PlayOnEnable && SoundBase::Instance && SoundBase::Instance->soundIsOn) SoundBase::PlaySound("swish", 0);
    if (name == "MenuPlay") {
        SetStarsShown(0);
        // Stars are stored per level under the key for "OpenLevel"; a level without an entry shows
        // none.
        const int stars = Store().GetInt(InitScript::GetLevelKey(Store().GetInt("OpenLevel")), 0);
        SetStarsShown(stars);
    }
    if (name == "PreFailed") {
        SoundBase::PlaySound("gameOver", 0);
        SetChildActive(gameObject(), "Video", false);
        if (engine::Transform* buy = transform().Find("Buy")) {
            // BuyFailed disables this button after a purchase, so it is enabled again for the next
            // time the banner is shown.
            if (auto* button = buy->gameObject().GetComponent<engine::Button>()) button->interactable = true;
        }
        if (anim) {
            // WaitForGiveUp leaves the speed at 0, so it is reset before the clip starts.
            anim->speed = 1;
            anim->Play("bannerFailed");
        }
    }
    if (name == "Settings" || name == "MenuPause") {
        // The marks show the "off" state. With no stored value the default of 1 counts as on, and
        // the mark stays hidden.
        SetChildActive(gameObject(), "Image/Sound/SoundOff", Store().GetInt("Sound", 1) == 0);
        SetChildActive(gameObject(), "Image/Music/MusicOff", Store().GetInt("Music", 1) == 0);
        SetChildActive(gameObject(), "Image/Motion/MotionOff", ReducedMotion());
    }
    if (name == "GemsShop") shop::FillGemsShop(gameObject(), ui::Hooks().gemsProducts());
    if (name == "MenuComplete") SetStarsShown(0);
    SetChildActive(gameObject(), "Image/Video", false);
}

// Runs for every way of switching the menu off, with or without the close motion, so the next
// opening starts at full size and not closing.
void AnimationManager::OnDisable() {
    SetChildActive(gameObject(), "Image/Video", true);
    closeTween_.Kill();
    closing_ = false;
    transform().localScale = {1, 1, 1};
    if (engine::Transform* parent = transform().parent()) ui::RefreshShade(parent->gameObject());
}

void AnimationManager::Update() {
    if (closing_ || !engine::Input::GetKeyUp("Escape")) return;
    if (ClosesOnBackKey(gameObject().name)) CloseMenu();
}

void AnimationManager::RaiseAboveOtherMenus() {
    // Menus are drawn, and take taps, in the order they were opened: a shop opened from
    // another shop lies on top of it. Overlays that are no menu (the level error notice) stay
    // above them all.
    engine::Transform* parent = transform().parent();
    if (!parent) return;
    // Example: with menus at indexes 1 and 3 and a notice at 4, opening the first moves it to 3.
    // The other menu slides down to 2 and the notice keeps its place. With no other menu, top
    // stays -1 and nothing moves.
    int top = -1;
    for (engine::Transform* child : parent->children()) {
        if (child == &transform()) continue;
        if (child->gameObject().GetComponent<AnimationManager>()) top = std::max(top, child->GetSiblingIndex());
    }
    const int own = transform().GetSiblingIndex();
    if (top > own) transform().SetSiblingIndex(top);
}

// A count of 2 shows Star1 and Star2 and hides Star3; 0 hides them all.
void AnimationManager::SetStarsShown(int count) {
    for (int i = 1; i <= 3; ++i) SetChildActive(gameObject(), fmt::format("Image/Star{}", i), i <= count);
}

void AnimationManager::StartCloseMotion() {
    if (closing_) return;
    // Set before the shade is refreshed, so closing() already answers true for this menu.
    closing_ = true;
    if (engine::Transform* parent = transform().parent()) ui::RefreshShade(parent->gameObject());
    engine::TweenSettings settings;
    settings.duration = ui::kCloseSeconds;
    settings.ease = engine::Ease::InBack;
    // The motion also runs while the game's time scale is 0, as it may be during a pause.
    settings.unscaledTime = true;
    engine::Ref<engine::GameObject> menu = gameObject().ref();
    settings.onComplete = [menu] {
        if (menu) menu->SetActive(false);
    };
    // With reduced motion the target is the full size, so nothing visibly moves, but the tween
    // still takes its time and its completion switches the menu off.
    closeTween_ = engine::TweenScale(gameObject(),
                                     ReducedMotion() ? engine::Vec3{1, 1, 1} : engine::Vec3{0.7f, 0.7f, 1}, settings);
}

// Writes the state that follows from the menu's name, then starts the close motion. The closing_
// check keeps a second tap during the motion from writing states or doing the level bookkeeping
// twice.
void AnimationManager::CloseMenu() {
    if (closing_) return;
    const std::string& name = gameObject().name;
    engine::Log::Info("CloseMenu - {}", name);
    SoundBase::PlaySound("click");
    if (name == "MenuPreGameOver") ShowGameOver();
    if (name == "MenuComplete") Write(GameState::PrePlayNextLevel);
    if (name == "MenuFailed") Write(GameState::Map);
    if (name == "MenuPlay") NextLevelBookkeeping();
    // Closing a menu while the game is paused leads to WaitAfterClose. The status is read after
    // the writes above, so a state they have already changed is not overwritten here.
    if (engine::Engine::Get().ActiveSceneName() == "game" && LevelManager::THIS &&
        LevelManager::THIS->gameStatus() == GameState::Pause) {
        Write(GameState::WaitAfterClose);
    }
    SoundBase::PlaySound("swish", 1);
    // ShowGameOver has already switched "MenuPreGameOver" off, and an inactive menu gets no close
    // motion.
    if (gameObject().activeInHierarchy()) StartCloseMotion();
}

// Matters only for the pre-level menu offered after a completed level. Closing it without playing
// makes PreviousLevel the open level; closing it through Play moves on to the next unlocked one.
void AnimationManager::NextLevelBookkeeping() {
    if (!LevelManager::fromLevelComplete) {
        engine::Log::Info("from level click -  {}", LevelManager::PreviousLevel);
        return;
    }
    engine::Log::Info("From complete level - {}", LevelManager::PreviousLevel);
    LevelManager::fromLevelComplete = false;
    Store().SetInt("OpenLevel", LevelManager::PreviousLevel);
    Store().Save();
    InitScript::openLevel = LevelManager::PreviousLevel;
    if (!clickedPlay) return;
    clickedPlay = false;
    const int lastUnlock = Store().GetInt("LastUnlock", 1);
    engine::Log::Info("Last unlock before {}", lastUnlock);
    Store().DeleteKey("LastUnlock");
    engine::Log::Info("Last unlock after {}", lastUnlock + 1);
    // If LastUnlock was 5, both LastUnlock and OpenLevel become 6, replacing the OpenLevel value
    // saved above. The static openLevel is kept equal to the stored one.
    Store().SetInt("LastUnlock", lastUnlock + 1);
    Store().SetInt("OpenLevel", lastUnlock + 1);
    Store().Save();
    InitScript::openLevel = lastUnlock + 1;
}

void AnimationManager::Play() {
    if (closing_) return;
    SoundBase::PlaySound("click");
    const std::string& name = gameObject().name;
    if (name == "MenuPreGameOver") {
        // Exactly 12 coins are enough. With fewer, the gem shop opens and this menu stays.
        if (InitScript::Coins >= 12 && InitScript::Instance) {
            InitScript::Instance->SpendCoins(12);
            Write(GameState::WaitAfterClose);
            // Switched off directly, because CloseMenu would show the game-over menu for this
            // name.
            gameObject().SetActive(false);
        } else {
            BuyGems();
        }
    } else if (name == "MenuFailed") {
        Write(GameState::Map);
    } else if (name == "MenuPlay") {
        // Without lives the shop opens over this menu, which stays open so the player can press
        // play again.
        if (InitScript::Lifes == 0) {
            BuyLifeShop();
            return;
        }
        Write(GameState::PrepareGame);
        // The flow refuses a level it cannot read and stays on the map: no life for that.
        if (LevelManager::THIS && LevelManager::THIS->gameStatus() != GameState::PrepareGame) {
            CloseMenu();
            return;
        }
        if (InitScript::Instance) InitScript::Instance->SpendLife(1);
        if (LevelManager::fromLevelComplete) {
            engine::Log::Info("come after finished the level");
            // Set before CloseMenu, whose bookkeeping reads it to decide whether to unlock the
            // next level.
            clickedPlay = true;
        } else {
            engine::Log::Info("Level Click play");
        }
        CloseMenu();
    } else if (name == "MenuPause") {
        CloseMenu();
        // CloseMenu writes WaitAfterClose when the game is paused, so Playing has to be written
        // after it to be the final state.
        Write(GameState::Playing);
    }
}

// Called by the "OnFinished" event of the show animation, so these steps wait until the menu has
// fully appeared.
void AnimationManager::OnFinished() {
    const std::string& name = gameObject().name;
    if (name == "MenuComplete") {
        StartRoutine(MenuComplete());
        StartRoutine(MenuCompleteScoring());
    } else if (name == "MenuPlay") {
        for (int i = 1; i <= 3; ++i) {
            if (engine::Transform* boost = transform().Find(fmt::format("Image/Boost{}", i))) {
                // These are the paths where the pre-level menu's pictures are turned into boost
                // buttons; a picture without a BoostIcon is passed over.
                if (auto* icon = boost->gameObject().GetComponent<BoostIcon>()) icon->InitBoost();
            }
        }
    } else if (name == "MenuPause") {
        // Pauses only a game that is being played, so any other state is left as it is.
        if (LevelManager::THIS && LevelManager::THIS->gameStatus() == GameState::Playing) Write(GameState::Pause);
    } else if (name == "MenuFailed") {
        MarkGoals();
    } else if (name == "PrePlay") {
        CloseMenu();
        Write(GameState::WaitForPopup);
    } else if (name == "PreFailed") {
        // The banner's clip reaches its end after giving up as well as after continuing. The limit
        // tells them apart: only a limit still at zero or below ends the game.
        if (LevelManager::THIS && LevelManager::THIS->Limit <= 0) Write(GameState::GameOver);
        SetChildActive(gameObject(), "Video", false);
        CloseMenu();
    } else if (NameContains(name, "gratzWord") || NameContains(name, "NoMoreMatches") ||
               NameContains(name, "CompleteLabel")) {
        // These banners go off at once, with no close motion, sound or state change.
        gameObject().SetActive(false);
    }
}

}  // namespace game
