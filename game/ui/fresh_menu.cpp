/*
 * Swaps a canvas child for a new empty object of the same name; the old sibling index is read
 * before Destroy and given to the replacement.
 */
#include "engine/core/game_object.h"
#include "game/ui/menu_builders.h"

namespace game::ui {

engine::GameObject& FreshMenu(engine::GameObject& canvas, const std::string& name) {
    int index = -1;
    if (engine::Transform* old = canvas.transform.Find(name)) {
        index = old->GetSiblingIndex();
        engine::GameObject::Destroy(&old->gameObject());
    }
    auto& menu = engine::GameObject::Create(name, &canvas);
    if (index >= 0) menu.transform.SetSiblingIndex(index);
    return menu;
}

}  // namespace game::ui
