/*
 * Provides the building blocks of the menus. Label makes a text object and Picture an image that
 * ignores taps; the other builders add colour, tap catching, buttons or children on top of these.
 * Builders return the new object so that callers can go on adding to it. The fixed child names
 * "Text", "Icon" and "Image" matter, since callers find these children by path.
 */
#include <cmath>

#include "game/widgets/ui_widgets.h"

#include "engine/ui/widgets.h"

namespace game::ui {

engine::GameObject& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                          engine::Vec2 position, float fontSize, engine::Vec2 size) {
    auto& object = engine::GameObject::Create(name, &parent);
    object.transform.localPosition = {position.x, position.y, 0};
    auto& label = object.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.size = size;
    label.outlineColor = kBark;
    // Larger text gets a thicker outline: size 40 gets 4, size 38 gets 3.
    label.outlineWidth = fontSize >= 40 ? 4 : 3;
    return object;
}

// Starts as a Label and then removes its outline, so placement and sizing stay in one place.
engine::GameObject& Ink(engine::GameObject& parent, const std::string& name, const std::string& text,
                        engine::Vec2 position, float fontSize, engine::Vec2 size) {
    auto& object = Label(parent, name, text, position, fontSize, size);
    auto* label = object.GetComponent<engine::Text>();
    label->color = kInk;
    label->outlineWidth = 0;
    label->outlineColor = engine::Color::Clear();
    return object;
}

engine::GameObject& Picture(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                            engine::Vec2 position, engine::Vec2 size) {
    auto& object = engine::GameObject::Create(name, &parent);
    object.transform.localPosition = {position.x, position.y, 0};
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.size = size;
    // Decoration must not take taps meant for a button beneath it; whatever should react switches
    // this on afterwards.
    image.raycastTarget = false;
    return object;
}

engine::GameObject& CatchTaps(engine::GameObject& object) {
    if (auto* image = object.GetComponent<engine::Image>()) image->raycastTarget = true;
    return object;
}

engine::GameObject& Plate(engine::GameObject& parent, const std::string& name, engine::Color color,
                          engine::Vec2 position, engine::Vec2 size, float cornerRadius) {
    // With no sprite name, the plate's look comes from the colour and corner radius set below.
    auto& object = Picture(parent, name, "", position, size);
    auto* image = object.GetComponent<engine::Image>();
    image->color = color;
    image->cornerRadius = cornerRadius;
    return object;
}

engine::GameObject& PillButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                               engine::Vec2 position, std::function<void()> onClick, const std::string& sprite,
                               engine::Vec2 size) {
    auto& object = Picture(parent, name, sprite, position, size);
    object.GetComponent<engine::Image>()->raycastTarget = true;
    auto& button = object.AddComponent<engine::Button>();
    // An empty handler is allowed, for callers that need the finished button before they can write
    // its listener.
    if (onClick) button.AddListener(std::move(onClick));
    // The caption leaves a margin of 20 at each side: a 200 by 100 button gets a text area of 160
    // by 70 at size 44, while one 96 high gets size 34.
    Label(object, "Text", caption, {0, 6}, size.y >= 100 ? 44 : 34, {size.x - 40, size.y - 30});
    return object;
}

engine::GameObject& RoundButton(engine::GameObject& parent, const std::string& name, const std::string& icon,
                                engine::Vec2 position, std::function<void()> onClick, float diameter) {
    auto& object = Picture(parent, name, "Sprites/ui/button_round", position, {diameter, diameter});
    object.GetComponent<engine::Image>()->raycastTarget = true;
    auto& button = object.AddComponent<engine::Button>();
    if (onClick) button.AddListener(std::move(onClick));
    // The icon takes 60 percent of the circle, so 60 for a diameter of 100.
    Picture(object, "Icon", icon, {0, 3}, {diameter * 0.6f, diameter * 0.6f});
    return object;
}

// Builds a round button with a slash that marks the off state. The tap only passes the slash to
// onTap, which has to show or hide it itself; slashShown sets just the first state.
engine::GameObject& OffSwitch(engine::GameObject& parent, const std::string& name, const std::string& icon,
                              engine::Vec2 position, float diameter, bool slashShown,
                              std::function<void(engine::GameObject& slash)> onTap) {
    auto& holder = engine::GameObject::Create(name, &parent);
    holder.transform.localPosition = {position.x, position.y, 0};
    // Rounded to a whole size: a diameter of 116 gives 80.
    const float slash = std::round(diameter * 0.69f);
    // Created before the button because the button's callback needs its handle.
    auto& off = Picture(holder, name + "Off", "Sprites/ui/icon_off_slash", {0, 3}, {slash, slash});
    engine::Ref<engine::GameObject> offRef = off.ref();
    RoundButton(
        holder, "Button", icon, {0, 0},
        [offRef, onTap = std::move(onTap)] {
            if (offRef && onTap) onTap(*offRef);
        },
        diameter);
    // The slash lies over the glyph.
    off.transform.SetAsLastSibling();
    off.SetActive(slashShown);
    return holder;
}

engine::GameObject& Shade(engine::GameObject& parent, const std::string& name, float alpha) {
    // A stretched one-colour sprite rather than a plain rectangle: a see-through rectangle is
    // drawn as a fan of triangles whose shared edges show as faint lines.
    auto& object = Picture(parent, name, "Sprites/ui/shade", {0, 0}, {720, 1280});
    auto* image = object.GetComponent<engine::Image>();
    // A nearly black tint; alpha sets how strongly it covers what lies behind.
    image->color = {0.08f, 0.05f, 0.02f, alpha};
    image->raycastTarget = true;
    image->screenFill = engine::ScreenFill::Stretch;
    return object;
}

engine::GameObject& PopupPanel(engine::GameObject& menu, const std::string& title, engine::Vec2 size) {
    auto& panel = Picture(menu, "Image", "Sprites/ui/panel", {0, 0}, size);
    // The panel swallows taps so that a tap on its paper never reaches the shade behind it.
    panel.GetComponent<engine::Image>()->raycastTarget = true;
    // The ribbon's centre lies 10 below the panel's top edge. At 110 high it rises 45 above a
    // panel of any height.
    auto& ribbon = Picture(panel, "Ribbon", "Sprites/ui/button_yellow", {0, size.y / 2 - 10}, {430, 110});
    Label(ribbon, "Title", title, {0, 6}, 46, {400, 70});
    return panel;
}

// An empty path means the object itself. A path that is not found, or an object without a Text,
// changes nothing and reports nothing, so a mistyped path goes unnoticed.
void SetText(engine::GameObject& object, const std::string& path, const std::string& text) {
    engine::Transform* t = path.empty() ? &object.transform : object.transform.Find(path);
    if (!t) return;
    if (auto* label = t->gameObject().GetComponent<engine::Text>()) label->text = text;
}

}  // namespace game::ui
