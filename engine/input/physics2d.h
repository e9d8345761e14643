#pragma once
// 2D point queries against box and circle colliders.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Collider2D : public Component {
public:
    Vec2 size{1, 1};   // box, world units before scale
    float radius = 0;  // > 0 makes it a circle
    Vec2 offset;

    bool OverlapPoint(Vec2 world) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class Physics2D {
public:
    // The collider under a world point; with several, the one nearest the viewer (smallest z),
    // then the most recently enabled. nullptr when none.
    static Collider2D* OverlapPoint(Vec2 world);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 world);
};

}  // namespace engine
