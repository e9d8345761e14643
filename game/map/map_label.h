#pragma once
// A screen-space label that stays over a world object (a node's level number): the canvas
// draws text, the world does not.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace game {

class MapLabel : public engine::Component {
public:
    engine::GameObject* target = nullptr;
    engine::Vec3 offset;  // world units from the target

    // Places the label over its target as seen by the main camera now.
    void Follow();

protected:
    void OnEnable() override { Follow(); }
    void LateUpdate() override { Follow(); }
};

}  // namespace game
