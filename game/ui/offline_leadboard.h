#pragma once
// Offlineleadboard: the stored best score of the current level, on "Slot/Score".
#include "engine/core/component.h"

namespace engine {
class Text;
}

namespace game {

class Offlineleadboard : public engine::Component {
public:
    engine::Text* label = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
