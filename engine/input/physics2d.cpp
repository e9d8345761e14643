/*
 * Answers which colliders lie under a world point. Colliders add themselves to a shared list when
 * enabled and leave it when disabled, so the list is in order of enabling, and the queries walk
 * it.
 */
#include "engine/input/physics2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine {
namespace {
std::vector<Collider2D*>& Registry() {
    static std::vector<Collider2D*> colliders;
    return colliders;
}
}  // namespace

void Collider2D::OnEnable() { Registry().push_back(this); }

void Collider2D::OnDisable() { std::erase(Registry(), this); }

bool Collider2D::OverlapPoint(Vec2 world) const {
    // Testing in local space makes the object's scale and rotation count: with size 1 and scale 2,
    // a point 0.9 away is 0.45 locally, within the half size of 0.5.
    Vec3 local = transform().InverseTransformPoint(Vec3{world.x, world.y, transform().position().z});
    float dx = local.x - offset.x, dy = local.y - offset.y;
    if (radius > 0) return dx * dx + dy * dy <= radius * radius;
    return std::fabs(dx) <= size.x / 2 && std::fabs(dy) <= size.y / 2;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world) {
    std::vector<Collider2D*> hits;
    for (Collider2D* c : Registry()) {
        if (c->isActiveAndEnabled() && !c->gameObject().IsPendingDestroy() && c->OverlapPoint(world)) hits.push_back(c);
    }
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Vec2 world) {
    Collider2D* best = nullptr;
    for (Collider2D* c : OverlapPointAll(world)) {
        // The <= lets a later collider win at equal z, so this relies on the order of the list.
        if (!best || c->transform().position().z <= best->transform().position().z) best = c;
    }
    return best;
}

}  // namespace engine
