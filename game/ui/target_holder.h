#pragma once
// TargetHolder: keeps its object when the engine loads another scene.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class TargetHolder : public engine::Component {
protected:
    void Start() override { engine::GameObject::DontDestroyOnLoad(gameObject()); }
};

}  // namespace game
