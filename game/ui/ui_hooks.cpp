/*
 * Keeps one shared set, built on first use; resetting assigns defaults in place.
 */
#include "game/ui/ui_hooks.h"

namespace game::ui {

UiHooks& Hooks() {
    static UiHooks hooks;
    return hooks;
}

void ResetUiHooks() { Hooks() = UiHooks{}; }

}  // namespace game::ui
