/*
 * Each late update re-projects the target through the main camera and converts that screen
 * position, whose y runs downwards, into canvas space centred on the canvas origin.
 */
#include "game/map/map_label.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"

namespace game {

void MapLabel::Follow() {
    engine::Camera* camera = engine::Camera::main();
    engine::Canvas* canvas = engine::Canvas::CanvasOf(gameObject());
    if (!camera || !target || !canvas) return;
    engine::Vec2 screen = camera->WorldToScreenPoint(target->transform.position() + offset);
    engine::Vec3 origin = canvas->transform().position();
    // A target at mid-screen lands exactly on the canvas origin.
    engine::Vec3 world(origin.x + screen.x - engine::kCanvasWidth / 2.0f,
                       origin.y + engine::kCanvasHeight / 2.0f - screen.y, 0);
    transform().SetPosition(world);
}

}  // namespace game
