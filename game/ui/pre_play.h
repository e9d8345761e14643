#pragma once
// PrePlay: the goal banner shown while a level is prepared. It shows the panel of the level's
// goal kind with its pictures, and merges two ingredient or collection goals of the same kind
// into one goal of the summed count (the level is then played against that one goal).
#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

class PrePlay : public engine::Component {
public:
    // The goal panels: ingredients or collection (children "Ingr1" and "Ingr2"), blocks, score.
    engine::GameObject* ingrObject = nullptr;
    engine::GameObject* blocksObject = nullptr;
    engine::GameObject* scoreTargetObject = nullptr;

    void InitTargets();

    static constexpr float kIngr1X = -74.37f;
    static constexpr float kIngr2X = 50.1f;

protected:
    void OnEnable() override { InitTargets(); }
};

}  // namespace game
