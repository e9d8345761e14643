#pragma once
// Clipping to a shape: the sprites below this object that ask for it (visibleInsideClip) show
// only inside the union of its boxes, so a board with holes can hide what moves over them.
// On a canvas every image and label below it is clipped (a scrolling strip inside its panel),
// and a tap outside the shape reaches none of them.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class ClipShape : public Component {
public:
    struct Box {
        Vec2 center;  // local units of this object (canvas pixels on a canvas)
        Vec2 size;
    };
    // The shape follows the object's position and scale; it is not rotated with it.
    std::vector<Box> boxes;
};

}  // namespace engine
