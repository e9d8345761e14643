#include "engine/ui/widgets.h"

#include "engine/core/game_object.h"

namespace engine {

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    // Listeners may close the menu that owns this button; run a copy.
    auto listeners = onClick;
    for (auto& fn : listeners) fn();
}

void Button::SetPressed(bool pressed) {
    if (pressed == pressed_) return;
    pressed_ = pressed;
    if (pressed) {
        restScale_ = transform().localScale;
        transform().localScale = restScale_ * pressedScale;
    } else {
        transform().localScale = restScale_;
    }
}

}  // namespace engine
