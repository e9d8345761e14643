#pragma once
// The UI widgets: images (with fill amount), text labels with outline, buttons and a
// scroll view with drag notifications. Sizes and positions are canvas pixels.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen_fit.h"

namespace engine {

class Image : public Component {
public:
    std::string sprite;  // empty: a plain rounded rect in `color`
    Color color;
    Vec2 size{100, 100};
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    float cornerRadius = 0;
    bool raycastTarget = true;
    // Stretch or Cover: drawn over (and hit-tested on) the whole real screen.
    ScreenFill screenFill = ScreenFill::None;
    // Cover: the picture of the copies beside the first one (empty: the same picture), for art
    // with something that must not repeat, like a sun.
    std::string coverSideSprite;
};

class Text : public Component {
public:
    std::string text;
    float fontSize = 36;
    bool bold = true;
    Color color = Color::White();
    TextAlign alignment = TextAlign::Center;
    Vec2 size{300, 60};
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;
    bool raycastTarget = false;
};

class Button : public Component {
public:
    bool interactable = true;
    // Press feedback: the object shrinks to this scale while held.
    float pressedScale = 0.92f;
    std::vector<std::function<void()>> onClick;

    void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
    void RemoveAllListeners() { onClick.clear(); }
    // As a tap released over the button would.
    void Click();
    bool pressed() const { return pressed_; }
    bool hovered() const { return hovered_; }
    // Press feedback, driven by the event system.
    void SetPressed(bool pressed);

private:
    bool pressed_ = false;
    bool hovered_ = false;
    Vec3 restScale_{1, 1, 1};
};

// A drag surface: the event system reports drags that start on it or on its children.
class ScrollRect : public Component {
public:
    GameObject* content = nullptr;
    bool horizontal = true;
    bool vertical = false;
    // When true the content follows the finger; ScrollRect users that place the content
    // themselves switch it off and use the notifications only.
    bool moveContent = true;
    std::function<void(Vec2)> onBeginDrag;
    std::function<void(Vec2, Vec2)> onDrag;  // position, delta since the last notification
    std::function<void(Vec2)> onEndDrag;
};

}  // namespace engine
