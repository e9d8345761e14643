#pragma once
// Small builders for the scenes' user interface: a titled panel, a text label and a button.
// Positions and sizes are canvas pixels relative to the parent (x right, y up).
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace game {

engine::GameObject& MakeText(engine::GameObject& parent, const std::string& name, const std::string& text,
                             engine::Vec2 position, float fontSize = 40, engine::Vec2 size = {560, 70});
// An Image with the given sprite ("Sprites/ui/panel") and size.
engine::GameObject& MakeImage(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                              engine::Vec2 position, engine::Vec2 size);
// A panel from "Sprites/ui/panel" with a "Title" text near its top.
engine::GameObject& MakePanel(engine::GameObject& parent, const std::string& name, const std::string& title,
                              engine::Vec2 size = {540, 630});
// A green button with a "Text" label child; onClick runs when it is tapped.
engine::GameObject& MakeButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                               engine::Vec2 position, std::function<void()> onClick);

}  // namespace game
