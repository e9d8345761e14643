/*
 * Turns a star count and a lock flag into which of the node's child objects are active, and
 * answers pointer notifications by scaling the node around its resting size. Pointer handlers do
 * nothing while the map has clicks disabled, and a completed click passes Number on to LevelsMap.
 */
#include "game/map/map_level.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/map/levels_map.h"
#include "game/map/levels_map_builder.h"

namespace game {

namespace {
void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

// Every scale is computed from this value, so hover and press factors never multiply together.
void MapLevel::Awake() { _restScale = transform().localScale; }

void MapLevel::OnDisable() { ResetScale(); }

void MapLevel::UpdateState(int starsCount, bool isLocked) {
    StarsCount = starsCount;
    UpdateStars(starsCount);
    IsLocked = isLocked;
    Show(Lock, isLocked);
    SetPicture(true);
    Show(Current, false);
    // Unlocked with no stars is the one case that swaps the picture for the marker, undoing the
    // two defaults set just above.
    if (!isLocked && StarsCount == 0) {
        SetPicture(false);
        Show(Current, true);
    }
}

void MapLevel::UpdateStars(int starsCount) {
    // Separate stars accumulate while solid ones are exclusive: a count of 2 shows Star1 and
    // Star2, but only SolidStars2.
    Show(Star1, starsCount > 0);
    Show(Star2, starsCount > 1);
    Show(Star3, starsCount > 2);
    Show(SolidStars0, starsCount == 0);
    Show(SolidStars1, starsCount == 1);
    Show(SolidStars2, starsCount == 2);
    Show(SolidStars3, starsCount == 3);
}

void MapLevel::UpdateStarsType(StarsType type) {
    if (type == StarsType::Solid && SolidStarsHoster == nullptr) {
        BuildSolidStars(*this);
        // The solid objects did not exist when the stars were last shown, so the stored count is
        // applied again.
        UpdateStars(StarsCount);
    }
    Show(StarsHoster, type == StarsType::Separated);
    Show(SolidStarsHoster, type == StarsType::Solid);
}

void MapLevel::CurrentLevelState() {
    engine::Log::Info("Current Level change state {}", engine::Engine::Get().Store().GetInt("LastUnlock", 1));
    SetPicture(false);
    Show(Lock, false);
    Show(Current, true);
}

void MapLevel::SetPicture(bool shown) {
    if (auto* picture = GetComponent<engine::SpriteRenderer>()) picture->SetEnabled(shown);
}

bool MapLevel::PictureShown() const {
    auto* picture = GetComponent<engine::SpriteRenderer>();
    return picture && picture->enabled();
}

void MapLevel::Scale(float scaleValue) {
    transform().localScale = _restScale * scaleValue;
    _scaled = true;
}

void MapLevel::ResetScale() {
    if (_scaled) transform().localScale = _restScale;
}

void MapLevel::OnPointerEnter() {
    if (LevelsMap::GetIsClickEnabled()) Scale(OverScale);
}

void MapLevel::OnPointerExit() {
    if (LevelsMap::GetIsClickEnabled()) ResetScale();
}

void MapLevel::OnPointerDown() {
    if (LevelsMap::GetIsClickEnabled()) Scale(ClickScale);
}

void MapLevel::OnPointerUpAsButton() {
    if (!LevelsMap::GetIsClickEnabled()) return;
    ResetScale();
    LevelsMap::OnLevelSelected(Number);
}

}  // namespace game
