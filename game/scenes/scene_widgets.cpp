/*
 * Builds labels, images, panels and buttons as child objects of a given parent. Each builder
 * returns the object it made, so a caller can hang further children on it. Panels and buttons
 * start as an image and then get a text child, which means that the returned object moves or hides
 * the whole widget.
 */
#include "game/scenes/scene_widgets.h"

#include "engine/ui/widgets.h"

namespace game {

engine::GameObject& MakeText(engine::GameObject& parent, const std::string& name, const std::string& text,
                             engine::Vec2 position, float fontSize, engine::Vec2 size) {
    auto& object = engine::GameObject::Create(name, &parent);
    object.transform.localPosition = {position.x, position.y, 0};
    auto& label = object.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.size = size;
    label.outlineColor = engine::Color::Rgb(74, 44, 20);
    label.outlineWidth = 3;
    return object;
}

engine::GameObject& MakeImage(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                              engine::Vec2 position, engine::Vec2 size) {
    auto& object = engine::GameObject::Create(name, &parent);
    object.transform.localPosition = {position.x, position.y, 0};
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.size = size;
    return object;
}

engine::GameObject& MakePanel(engine::GameObject& parent, const std::string& name, const std::string& title,
                              engine::Vec2 size) {
    auto& panel = MakeImage(parent, name, "Sprites/ui/panel", {0, 0}, size);
    // The title's y is half the panel height less 80, so it follows the panel's size: the default
    // height of 630 gives 315 - 80 = 235.
    MakeText(panel, "Title", title, {0, size.y / 2 - 80}, 48);
    return panel;
}

engine::GameObject& MakeButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                               engine::Vec2 position, std::function<void()> onClick) {
    auto& object = MakeImage(parent, name, "Sprites/ui/button_green", position, {320, 110});
    auto& button = object.AddComponent<engine::Button>();
    button.AddListener(std::move(onClick));
    // The 300 by 80 label fits inside the 320 by 110 button picture.
    MakeText(object, "Text", label, {0, 6}, 42, {300, 80});
    return object;
}

}  // namespace game
