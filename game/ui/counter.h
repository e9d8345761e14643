#pragma once
// Counter_: a text label whose content is chosen by its object's name ("Score", "Limit",
// "Lifes", "Coins", ...) and refreshed every frame: the level HUD, the map's lives and gems,
// the goal texts. The limit turns red with a warning sound when it runs low.
#include "engine/core/component.h"

namespace engine {
class Text;
}

namespace game {

class Counter_ : public engine::Component {
public:
    engine::Text* txt = nullptr;
    // Game time when the time-out sound last played.
    float lastTime = 0;
    // The moves warning sound has played.
    bool alert = false;

    // Outline of the normal text, and the warning text's colour (red, green, blue out of 1).
    static constexpr float kNormalOutline[3] = {0.5803922f, 0.23921569f, 0.37254903f};
    static constexpr float kWarningText[3] = {0.84705883f, 0, 0};

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void WriteLimit();
    void SetWarning(bool warning);
};

}  // namespace game
