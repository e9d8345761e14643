#pragma once
// BoostIcon: one boost button, on the pre-level menu or in the level. A press chooses a
// pre-level boost, arms an in-level one or, with an empty stock, opens the boost shop.
// Children: "Lock" (shown while locked), "Indicator" with "Plus" (empty stock) and
// "Indicator/Image/Count" (stock badge) and "Indicator/Image/Check" (chosen mark).
#include "engine/core/component.h"
#include "game/profile/boost_type.h"

namespace engine {
class Text;
class GameObject;
}  // namespace engine

namespace game {

class BoostIcon : public engine::Component {
public:
    engine::Text* boostCount = nullptr;  // shows the stock; BoostCount() reads it back
    BoostType type = BoostType::None;
    bool check = false;  // chosen as a pre-level boost

    // The button's press.
    void ActivateBoost();
    // The pre-level menu opening: nothing chosen.
    void InitBoost();
    void Check();
    // Disarms without spending and unlocks the other buttons.
    void UnCheckBoost();
    void LockBoost();
    void UnLockBoost();
    bool IsLocked() const;
    // The number the stock label shows (0 when it shows none).
    int BoostCount() const;
    void ShowPlus(bool show);
    void OpenBoostShop(BoostType boosType);

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::GameObject* Child(const char* path) const;
    void SetChildActive(const char* path, bool active);
};

}  // namespace game
