#pragma once
// The building blocks every menu, banner and HUD of the game is made of, in the game's own
// look: paper panels in wooden frames, pill buttons a thumb can hit, white numbers with a
// bark outline. Positions and sizes are canvas pixels relative to the parent (x right, y up).
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace game::ui {

// The palette: leaf green, apple red, honey yellow, bark brown, cream.
inline constexpr engine::Color kLeaf = engine::Color::Rgb(90, 160, 44);
inline constexpr engine::Color kApple = engine::Color::Rgb(216, 67, 46);
inline constexpr engine::Color kHoney = engine::Color::Rgb(242, 182, 50);
inline constexpr engine::Color kBark = engine::Color::Rgb(107, 66, 38);
inline constexpr engine::Color kCream = engine::Color::Rgb(255, 244, 220);
// Text printed on the paper of a panel.
inline constexpr engine::Color kInk = engine::Color::Rgb(92, 56, 30);

// A white label with a bark outline (for titles and numbers over art).
engine::GameObject& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                          engine::Vec2 position, float fontSize, engine::Vec2 size = {560, 70});
// A label in ink colour without outline (for sentences printed on the paper).
engine::GameObject& Ink(engine::GameObject& parent, const std::string& name, const std::string& text,
                        engine::Vec2 position, float fontSize, engine::Vec2 size = {520, 60});
engine::GameObject& Picture(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                            engine::Vec2 position, engine::Vec2 size);
// Makes the object's picture take the taps on it, so nothing under it is tapped through it
// (message boxes, panels over buttons, an ad's page); pictures are made not to.
engine::GameObject& CatchTaps(engine::GameObject& object);
// A rounded rectangle of one colour (no sprite).
engine::GameObject& Plate(engine::GameObject& parent, const std::string& name, engine::Color color,
                          engine::Vec2 position, engine::Vec2 size, float cornerRadius = 24);
// A pill button ("Sprites/ui/button_green" by default) with its caption in a "Text" child.
engine::GameObject& PillButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                               engine::Vec2 position, std::function<void()> onClick,
                               const std::string& sprite = "Sprites/ui/button_green", engine::Vec2 size = {320, 110});
// A round button with a glyph ("Sprites/ui/icon_close") in an "Icon" child.
engine::GameObject& RoundButton(engine::GameObject& parent, const std::string& name, const std::string& icon,
                                engine::Vec2 position, std::function<void()> onClick, float diameter = 110);
// A switch: a round button with a glyph and over it the slash "<name>Off", shown while the switch
// is off (slashShown at first). A tap calls onTap with the slash, which the caller shows or hides
// from what it stores.
engine::GameObject& OffSwitch(engine::GameObject& parent, const std::string& name, const std::string& icon,
                              engine::Vec2 position, float diameter, bool slashShown,
                              std::function<void(engine::GameObject& slash)> onTap);
// A shade over the whole real screen that also catches every tap meant for what lies under a popup.
engine::GameObject& Shade(engine::GameObject& parent, const std::string& name, float alpha = 0.55f);
// The paper panel "Image" of a popup with its "Title" on a ribbon at the top.
engine::GameObject& PopupPanel(engine::GameObject& menu, const std::string& title, engine::Vec2 size);

void SetText(engine::GameObject& object, const std::string& path, const std::string& text);

}  // namespace game::ui
