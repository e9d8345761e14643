/*
 * Passes sounds and menu changes on to the hooks the running game has installed. Each one is
 * tested first, because calling an empty std::function throws.
 */
#include "game/profile/profile_hooks.h"

#include "engine/core/game_object.h"

namespace game {

ProfileHooks& Hooks() {
    // Built on the first call, so it exists whenever it is asked for.
    static ProfileHooks hooks;
    return hooks;
}

void ResetProfileHooks() { Hooks() = ProfileHooks{}; }

void PlaySound(const std::string& sound) {
    if (Hooks().playSound) Hooks().playSound(sound);
}

void OpenMenu(engine::GameObject& menu) {
    if (Hooks().openMenu) {
        Hooks().openMenu(menu);
    } else {
        menu.SetActive(true);
    }
}

void CloseMenu(engine::GameObject& menu) {
    if (Hooks().closeMenu) {
        Hooks().closeMenu(menu);
    } else {
        menu.SetActive(false);
    }
}

engine::GameObject* GlobalMenu(const std::string& name) { return engine::GameObject::Find("CanvasGlobal/" + name); }

}  // namespace game
