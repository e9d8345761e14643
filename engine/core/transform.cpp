/*
 * Computes world position, rotation and scale on demand by walking up the parents, and converts
 * world values back to local ones when they are set. Only local values are stored, so moving a
 * parent moves its children with no update step. Sibling order is the order of the parent's child
 * list, or of the engine's root list for an object without a parent.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {
Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

// Scale, then rotate, then move. With position (10, 0), scale 2 and rotation 90, local (1, 0)
// becomes (2, 0), then (0, 2), then (10, 2).
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 scale = lossyScale();
    Vec3 scaled{local.x * scale.x, local.y * scale.y, local.z * scale.z};
    return position() + Rotate(scaled, rotation());
}

// Undoes TransformPoint in reverse order. An axis with zero scale cannot be undone and gives 0
// instead of a division by zero.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 scale = lossyScale();
    Vec3 d = Rotate(world - position(), -rotation());
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(d.x, scale.x), safeDiv(d.y, scale.y), safeDiv(d.z, scale.z)};
}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vec3 world) { localPosition = parent_ ? parent_->InverseTransformPoint(world) : world; }

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale;
    Vec3 p = parent_->lossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

// Angles are summed without wrapping, so 300 under a parent at 100 reads as 400.
float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation : localRotation; }

void Transform::SetRotation(float worldDegrees) {
    localRotation = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf also counts the object itself, so it cannot become its own parent.
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // World values are computed through the current parent, so they must be taken before Reparent.
    Vec3 world = position();
    float worldRotation = rotation();
    Vec3 worldScale = lossyScale();
    Engine::Get().Reparent(*owner_, newParent ? newParent->owner_ : nullptr);
    if (worldPositionStays) {
        SetPosition(world);
        SetRotation(worldRotation);
        Vec3 p = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        // The local scale that gives the old world scale again: world 2 under a parent of 4
        // becomes 0.5.
        localScale = {safeDiv(worldScale.x, p.x), safeDiv(worldScale.y, p.y), safeDiv(worldScale.z, p.z)};
    }
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            // A child awaiting destruction is passed over, so a live sibling of the same name can
            // be found.
            if (child->owner_->name == part && !child->owner_->IsPendingDestroy()) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object, and that counts as not found.
    return const_cast<Transform*>(current == this ? nullptr : current);
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : Engine::Get().RootsOf(*owner_);
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : Engine::Get().RootsOf(*owner_);
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts places in the list without this object: moving A to 1 in A, B, C gives B,
    // A, C.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, const_cast<Transform*>(this));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == other) return true;
    }
    return false;
}

}  // namespace engine
