#pragma once
// Level: one button of a level list, with its lock, number and stars. A level opens once the
// level before it has a stored score.
#include "engine/core/component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class Level : public engine::Component {
public:
    int number = 0;
    engine::Text* label = nullptr;
    engine::GameObject* lockimage = nullptr;

    // The button's click operation: the list only shows progress, so it does nothing.
    void StartLevel() {}

protected:
    void Start() override;
};

}  // namespace game
