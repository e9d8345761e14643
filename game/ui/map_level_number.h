#pragma once
// MapLevelNumber and the number rule of the map node icons: a node's number is read from an
// ancestor named "Level" followed by the digits.
#include <optional>
#include <string_view>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

// The number in "Level27" (27); nothing when the name is not "Level" followed by digits.
std::optional<int> LevelNumberOfName(std::string_view name);
// The number of the object's ancestor `generations` up (1: parent, 2: grandparent).
std::optional<int> LevelNumberOfAncestor(const engine::GameObject& object, int generations);

class MapLevelNumber : public engine::Component {
protected:
    // The label on this object shows the number of its grandparent "Level<n>".
    void Start() override;
};

}  // namespace game
