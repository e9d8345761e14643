#pragma once
// Turns the scenes' sprites and canvases into a frame's draw list: world sprites first
// (by sorting layer, order, then depth), then root canvases by sorting order, each in
// hierarchy order.
#include <initializer_list>

#include "engine/render/draw_list.h"

namespace engine {

class Scene;

void CollectScene(std::initializer_list<Scene*> scenes, DrawList& out);

}  // namespace engine
