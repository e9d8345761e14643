/*
 * Drives the start screen from a per-frame update. A counter fills the loading bar, and once it
 * reaches 100 the loading container is swapped for the menu objects. The stored "Sound" and
 * "Music" values, where 0 means off and a missing key means on, set the switches at that moment,
 * and the two switch handlers write them back. Quitting goes through the popup and then a routine.
 */
#include "game/ui/menu_cotroller.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/widgets.h"
#include "game/ads/ad_services.h"
#include "game/ads/native_share.h"
#include "game/audio/sound_base.h"
#include "game/profile/init_script.h"

namespace game {
namespace {

engine::KeyValueStore& Store() { return engine::Engine::Get().Store(); }

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Returns null for a null parent as well as for an unmatched path. Show ignores null, so the two
// can be nested without a check in between.
engine::GameObject* Child(engine::GameObject* parent, const char* path) {
    if (!parent) return nullptr;
    engine::Transform* t = parent->transform.Find(path);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

void MenuCotroller::Start() {
    StartRoutine(DelayLoad());
    // The share texts and store address are settings of the ads and sharing config.
    AdServices& services = AdServices::Get();
    // Has to run before the copies below, which replace the default texts set in the header.
    services.FillMissing();
    shareText = services.config.shareText;
    subject = services.config.subject;
    gameLink = services.config.GameLink();
}

engine::Routine MenuCotroller::DelayLoad() {
    co_await engine::Seconds(3);
    delayLoadFinished = true;
}

void MenuCotroller::Update() {
    if (LoadingContainer && LoadingContainer->activeSelf()) {
        if (currentLoadPercent < 100) {
            // The bar moves 1 per update, not per second. It stops at 20, since 20 < 20 is false,
            // until DelayLoad sets the flag; then it needs 80 more updates to reach 100.
            const float ceiling = delayLoadFinished ? 100.0f : 20.0f;
            if (currentLoadPercent < ceiling) {
                currentLoadPercent += 1;
                if (LoadingBar) LoadingBar->fillAmount = currentLoadPercent / 100;
            }
        } else {
            // Reached on the update after the counter hits 100. FinishLoading hides
            // LoadingContainer, so the outer test fails from then on and this does not repeat each
            // frame.
            FinishLoading();
        }
    }
    if (currentLoadPercent >= 100 && engine::Input::GetKeyUp("Escape")) {
        if (PopupAlert && !PopupAlert->activeSelf()) {
            ShowPopup();
        } else {
            engine::Log::Info("Exit dialog already shown");
        }
    }
}

void MenuCotroller::FinishLoading() {
    Show(LoadingContainer, false);
    Show(Wheel, true);
    Show(Play, true);
    Show(Logo, true);
    Show(BottomButtons, true);
    // The start screen stays lit while the player looks at it; the platform keeps the screen
    // awake for the whole app, so there is nothing more to ask here.
    if (Titletext) Titletext->text = DialogTitle;
    if (MessageText) MessageText->text = DialogMsg;
    engine::GameObject* soundOff = Child(buttonCotroller, "Sound/SoundOff");
    if (Store().HasKey("Sound")) {
        const int sound = Store().GetInt("Sound");
        Show(soundOff, sound == 0);
        if (SoundBase::Instance) SoundBase::Instance->soundIsOn = sound != 0;
    } else {
        Show(soundOff, false);
        if (SoundBase::Instance) SoundBase::Instance->soundIsOn = true;
    }
    Show(Child(buttonCotroller, "Music/MusicOff"), Store().HasKey("Music") && Store().GetInt("Music") == 0);
    if (canvas) {
        if (auto* animator = canvas->GetComponent<engine::Animator>()) animator->SetTrigger("Show");
    }
}

void MenuCotroller::ShowPopup() { Show(PopupAlert, true); }

void MenuCotroller::ClosePopup() { Show(PopupAlert, false); }

void MenuCotroller::OkPress() { StartRoutine(Quit()); }

engine::Routine MenuCotroller::Quit() {
    Show(PopupAlert, false);
    co_await engine::EndOfFrame();
    engine::Engine::Get().Quit();
}

void MenuCotroller::OpenMyStore() { engine::Engine::Get().platform().OpenUrl(MyAppStore); }

void MenuCotroller::SoundOff(engine::GameObject& Off) {
    const bool wasOff = Off.activeSelf();
    // The indicator's state before the tap decides everything. If it was showing, sound comes
    // back: volume 1, indicator hidden, "Sound" stored as 1. If it was hidden, volume and stored
    // value become 0.
    const float volume = wasOff ? 1.0f : 0.0f;
    if (SoundBase::Instance) SoundBase::Instance->Source().SetVolume(volume);
    if (InitScript::Instance) InitScript::sound = wasOff;
    Off.SetActive(!wasOff);
    engine::Log::Info("Sound Volume - {}", static_cast<int>(volume));
    Store().SetInt("Sound", static_cast<int>(volume));
    Store().Save();
    const int stored = Store().GetInt("Sound");
    engine::Log::Info("Sound - {}", stored);
    if (SoundBase::Instance) SoundBase::Instance->soundIsOn = stored != 0;
}

void MenuCotroller::MusicOff(engine::GameObject& Off) {
    const bool wasOff = Off.activeSelf();
    if (InitScript::Instance) InitScript::music = wasOff;
    Off.SetActive(!wasOff);
    Store().SetInt("Music", wasOff ? 1 : 0);
    Store().Save();
}

void MenuCotroller::onShareTouched() { game::onShareTouched(shareText, gameLink, subject); }

}  // namespace game
