/*
 * Handles button taps by finding menus by name in the scene and opening them through
 * AnimationManager, or by loading the game scene. A missing object skips just its own step, so the
 * click sound and the remaining steps still happen.
 */
#include "game/ui/gui_events.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/audio/sound_base.h"
#include "game/core/level_manager.h"
#include "game/ui/animation_manager.h"

namespace game {
namespace {

void Click() {
    if (SoundBase::Instance && SoundBase::Instance->soundIsOn) SoundBase::PlaySound("click");
}

// Gives null when either the parent or the child is not found, so callers test one pointer.
engine::GameObject* ChildOf(const char* parent, const char* child) {
    engine::GameObject* p = engine::GameObject::Find(parent);
    if (!p) return nullptr;
    engine::Transform* t = p->transform.Find(child);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

void GUIEvents::Settings() {
    Click();
    if (engine::GameObject* settings = ChildOf("CanvasGlobal", "Settings")) AnimationManager::Open(*settings);
}

void GUIEvents::Play() {
    Click();
    if (engine::GameObject* bottom = ChildOf("Canvas", "BottomButtons")) bottom->SetActive(false);
    // "Loading" is looked up under this component's own object, unlike the bottom buttons, which
    // hang under "Canvas".
    if (engine::Transform* loading = transform().Find("Loading")) loading->gameObject().SetActive(true);
    engine::Engine::Get().LoadScene("game");
}

void GUIEvents::Pause() {
    Click();
    // Outside the Playing state a tap makes the click sound but opens nothing.
    if (LevelManager::THIS && LevelManager::THIS->gameStatus() == GameState::Playing) {
        if (engine::GameObject* pause = ChildOf("CanvasGlobal", "MenuPause")) AnimationManager::Open(*pause);
    }
}

void GUIEvents::FaceBookLogin() { engine::Log::Info("FB Code Remove"); }

void GUIEvents::Share() { engine::Log::Info("FB Code Remove"); }

void GUIEvents::Update() {
    const std::string& name = gameObject().name;
    if (name != "FaceBook" && name != "Share") return;
    // Having no LevelManager counts as social features being off.
    if (!LevelManager::THIS || !LevelManager::THIS->FacebookEnable) gameObject().SetActive(false);
}

}  // namespace game
