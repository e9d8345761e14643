#pragma once
// TutorialManager: the first-level hint overlay. On level 1, once the hint search has found a
// move, the overlay is shown with that move's pieces drawn above it; the first touch of the
// board hides it for the rest of this visit of the game scene.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"

namespace engine {
class GameObject;
}

namespace game {

class Item;

class TutorialManager : public engine::Component {
public:
    // The pieces of the move being taught, as the hint search found them; handles, so that a
    // piece destroyed meanwhile is skipped.
    std::vector<engine::Ref<Item>> items;
    engine::GameObject* tutorial = nullptr;
    bool showed = false;

    void CheckNewTarget();
    void DisableTutorial();
    void ShowStarsTutorial();
    // Squares of the taught pieces get order num, the pieces num + 2.
    void ChangeLayerNum(int num);
    int SortByDistance(const Item* item1, const Item* item2) const;

protected:
    void OnEnable() override;

private:
    engine::Routine WaitForMove();
    bool IsFirstLevel() const;
    bool subscribed_ = false;
    // Where the first piece of the move stood when the move was found.
    engine::Vec3 origin_;
};

}  // namespace game
