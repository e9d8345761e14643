#pragma once
// One level node on the map: its picture, lock, current-level marker, stars and the press
// feedback. The map decides the state; the node only shows it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/map/map_types.h"

namespace game {

class MapLevel : public engine::Component {
public:
    float OverScale = 1.05f;
    float ClickScale = 0.95f;
    int Number = 1;
    bool IsLocked = false;
    engine::GameObject* Lock = nullptr;
    engine::GameObject* Current = nullptr;
    engine::GameObject* PathPivot = nullptr;
    std::string SceneName;
    int StarsCount = 0;
    engine::GameObject* StarsHoster = nullptr;
    engine::GameObject* Star1 = nullptr;
    engine::GameObject* Star2 = nullptr;
    engine::GameObject* Star3 = nullptr;
    engine::GameObject* SolidStarsHoster = nullptr;
    engine::GameObject* SolidStars0 = nullptr;
    engine::GameObject* SolidStars1 = nullptr;
    engine::GameObject* SolidStars2 = nullptr;
    engine::GameObject* SolidStars3 = nullptr;
    // The level number shown on the node (a label on the map's overlay canvas); optional.
    engine::GameObject* NumberLabel = nullptr;

    // Shows the stars and the lock, and the current-level look on the unlocked unplayed node.
    void UpdateState(int starsCount, bool isLocked);
    void UpdateStars(int starsCount);
    void UpdateStarsType(StarsType type);
    // Forces the current-level look (a scene event may call it; the map never does).
    void CurrentLevelState();
    void Scale(float scaleValue);
    void ResetScale();

    // Pointer notifications, routed by the map from its one point query per frame.
    void OnPointerEnter();
    void OnPointerExit();
    void OnPointerDown();
    // Released over this node after pressing it: back to rest, then the map's selection.
    void OnPointerUpAsButton();

    // Whether the node's own picture is shown (off while it shows the current marker).
    bool PictureShown() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void SetPicture(bool shown);

    engine::Vec3 _restScale{1, 1, 1};
    bool _scaled = false;
};

}  // namespace game
