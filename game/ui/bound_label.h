#pragma once
// A label that rewrites itself every frame from a function: titles like "Level 12" that the
// game's own counters do not cover.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"

namespace game::ui {

class BoundLabel : public engine::Component {
public:
    std::function<std::string()> text;

protected:
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh() {
        auto* label = GetComponent<engine::Text>();
        if (label && text) label->text = text();
    }
};

}  // namespace game::ui

namespace game::ui {

// An image whose picture is chosen by a function each time it is shown and every frame.
class BoundImage : public engine::Component {
public:
    std::function<std::string()> sprite;

protected:
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh() {
        auto* image = GetComponent<engine::Image>();
        if (image && sprite) image->sprite = sprite();
    }
};

}  // namespace game::ui
