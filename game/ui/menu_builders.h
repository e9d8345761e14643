#pragma once
// The menus, banners and HUD of both scenes, built in code. The game scene's menus part
// replaces the stand-in panels the game scene starts with by the finished menus, under the
// same names and at the same place among their siblings.
#include <string>

#include "engine/core/game_object.h"

namespace game {

// The start screen on the canvas of the scene "main" (which must be named "Canvas").
void BuildStartScreen(engine::GameObject& canvas);

namespace ui {

// An empty, switched-off menu object named `name` under canvas, in place of an existing one.
engine::GameObject& FreshMenu(engine::GameObject& canvas, const std::string& name);
void BuildPopups(engine::GameObject& canvasGlobal, engine::GameObject& levelCanvas);
void BuildShops(engine::GameObject& canvasGlobal);
void BuildLevelHud(engine::GameObject& levelCanvas);
void BuildMapHud(engine::GameObject& levelsMap);
void RegisterRateTemplate();

}  // namespace ui
}  // namespace game
