#pragma once
// A level's button on the paged selector: its number, stars and lock follow the stored
// progress each time its page is switched on.
#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelButton : public engine::Component {
public:
    int Number = 1;
    engine::GameObject* Lock = nullptr;
    engine::GameObject* Label = nullptr;
    engine::GameObject* Stars[3] = {nullptr, nullptr, nullptr};

    // Shows the level's lock and stars from the map's progress store.
    void Refresh();
    // Closes the selector and selects the level as a tap on its node does.
    void Select();

protected:
    void OnEnable() override { Refresh(); }
};

}  // namespace game
