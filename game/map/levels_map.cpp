/*
 * Keeps the map's nodes, avatar and camera in step with the stored stars, and turns pointer input
 * into level choices. The class-wide functions work on the progress store and on the live map in
 * _instance, which Awake sets and OnDestroy clears; locks are computed from the store, not saved.
 * Update finds the node under the pointer and sends it hover, press and tap calls. A chosen level
 * goes through OnLevelSelected and GoToLevel to a teleport or a walk, and arrival raises
 * LevelReached. No node list is kept: GetMapLevels scans the scene on each call.
 */
#include "game/map/levels_map.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/physics2d.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "game/map/map_camera.h"
#include "game/map/map_level.h"
#include "game/map/waypoints_mover.h"

namespace game {

using engine::Engine;
using engine::Log;

MapEvent LevelsMap::LevelSelected;
MapEvent LevelsMap::LevelReached;

namespace {
// The slot is never left empty, because OverrideMapProgressManager swaps nullptr for a key-store
// manager; ProgressManager relies on that when it dereferences without a check.
std::unique_ptr<IMapProgressManager>& ProgressSlot() {
    static std::unique_ptr<IMapProgressManager> manager = std::make_unique<KeyStoreMapProgressManager>();
    return manager;
}
}  // namespace

// [SECTION] class-wide

IMapProgressManager& LevelsMap::ProgressManager() { return *ProgressSlot(); }

// The old manager is destroyed here, so a reference taken earlier from ProgressManager must not be
// used afterwards. The nodes keep their old look until UpdateMapLevels runs.
void LevelsMap::OverrideMapProgressManager(std::unique_ptr<IMapProgressManager> manager) {
    ProgressSlot() = manager ? std::move(manager) : std::make_unique<KeyStoreMapProgressManager>();
}

// Numbers below 2 are open whatever is stored. With stars on levels 1 to 4 only, 5 is open and 6
// is locked.
bool LevelsMap::IsLevelLocked(int number) {
    return number >= 2 && ProgressManager().LoadLevelStarsCount(number - 1) == 0;
}

void LevelsMap::CompleteLevel(int number, int starsCount) {
    if (IsLevelLocked(number)) {
        Log::Info("Can't complete locked level {0}.", number);
        return;
    }
    if (starsCount < 1 || starsCount > 3) {
        Log::Info("Can't complete level {0}. Invalid stars count {1}.", number, starsCount);
        return;
    }
    // A replay can't lose stars: 3 stored and 1 earned saves max(3, 1) = 3.
    int stored = ProgressManager().LoadLevelStarsCount(number);
    ProgressManager().SaveLevelStarsCount(number, std::max(stored, starsCount));
    Engine::Get().Store().Save();  // progress, so on disk at once
    // Completing n may open n + 1, so more than this one node can change.
    if (_instance) UpdateMapLevels();
}

void LevelsMap::OnLevelSelected(int number) {
    if (LevelSelected.HasHandlers() && !IsLevelLocked(number)) {
        LevelSelected.Raise(_instance, LevelReachedEventArgs(number));
        Log::Info("Number {}", number);
        auto& store = Engine::Get().Store();
        // Checked after the event, because its handlers may have opened one of these menus. One
        // active menu is enough to keep the old LastUnlock.
        bool menuOpen = false;
        for (const char* menu : {"CanvasGlobal/MenuPlay", "CanvasGlobal/GemsShop", "CanvasGlobal/LiveShop"}) {
            engine::GameObject* found = engine::GameObject::Find(menu);
            if (found && found->activeSelf()) menuOpen = true;
        }
        if (menuOpen) {
            Log::Info("Not to save {}", store.GetInt("LastUnlock", 0));
        } else {
            if (store.HasKey("LastUnlock")) {
                Log::Info("if {}", number);
                store.DeleteKey("LastUnlock");
            }
            store.SetInt("LastUnlock", number);
        }
    }
    // Reached for locked numbers too; the teleport and the walk check the lock themselves and
    // leave the avatar where it is.
    if (!GetIsConfirmationEnabled()) {
        GoToLevel(number);
        Log::Info("IsConfirmationEnabled {}", number);
    }
}

void LevelsMap::GoToLevel(int number) {
    if (!_instance) return;
    switch (_instance->TranslationType) {
        case TranslationType::Teleportation: _instance->TeleportToLevelInternal(number, false); break;
        case TranslationType::Walk: _instance->WalkToLevelInternal(number); break;
    }
}

void LevelsMap::ClearAllProgress() {
    for (MapLevel* level : GetMapLevels()) ProgressManager().ClearLevelProgress(level->Number);
    Engine::Get().Store().Save();  // one transaction for every level
    if (_instance) _instance->Reset();
}

bool LevelsMap::IsStarsEnabled() { return _instance && _instance->StarsEnabled; }
bool LevelsMap::GetIsClickEnabled() { return _instance && _instance->IsClickEnabled; }
bool LevelsMap::GetIsConfirmationEnabled() { return _instance && _instance->IsConfirmationEnabled; }

void LevelsMap::UpdateMapLevels() {
    std::vector<MapLevel*> levels = GetMapLevels();
    for (MapLevel* level : levels) {
        level->UpdateState(ProgressManager().LoadLevelStarsCount(level->Number), IsLevelLocked(level->Number));
    }
    Log::Info("UpdateMapLevels() called, count = {}", levels.size());
}

// The pointers are borrowed and last only as long as their nodes, so code that waits across frames
// takes a Ref, as WalkToLevelInternal does. The stable sort leaves nodes with equal numbers in
// scan order, and GetLevel returns the first of them.
std::vector<MapLevel*> LevelsMap::GetMapLevels() {
    std::vector<MapLevel*> levels;
    Engine::Get().ForEachObject([&levels](engine::GameObject& object) {
        if (!object.activeInHierarchy() || object.IsPendingDestroy()) return;
        if (MapLevel* level = object.GetComponent<MapLevel>()) levels.push_back(level);
    });
    std::stable_sort(levels.begin(), levels.end(), [](MapLevel* a, MapLevel* b) { return a->Number < b->Number; });
    return levels;
}

// [SECTION] instance

void LevelsMap::Awake() { _instance = this; }

void LevelsMap::OnDestroy() {
    // Another map may have taken the slot in its own Awake; destroying this one must not clear
    // that.
    if (_instance == this) _instance = nullptr;
}

void LevelsMap::OnEnable() {
    // BuildLevelsMap sets IsGenerated as its last step, so enabling the component earlier does not
    // refresh a half-built map.
    if (IsGenerated) Reset();
}

void LevelsMap::OnDisable() {
    if (_hovered) _hovered->OnPointerExit();
    _hovered.reset();
    _pressed.reset();
}

// The order matters: the avatar's place is chosen from the refreshed locks, and the camera reads
// the avatar's new position.
void LevelsMap::Reset() {
    UpdateMapLevels();
    PlaceCharacterToLastUnlockedLevel();
    SetCameraToCharacter();
}

// With stars on 1 to 4 the avatar goes to 5, or to 4 if the map ends there. Zero means no unlocked
// node was found, and it stays put. The jump is quiet, so a refresh neither loads a scene nor
// raises LevelReached.
void LevelsMap::PlaceCharacterToLastUnlockedLevel() {
    int furthest = 0;
    for (MapLevel* level : GetMapLevels()) {
        if (!level->IsLocked) furthest = std::max(furthest, level->Number);
    }
    if (furthest > 0) TeleportToLevelInternal(furthest, true);
}

void LevelsMap::SetCameraToCharacter() {
    if (!WaypointsMover) return;
    MapCamera* camera = nullptr;
    Engine::Get().ForEachObject([&camera](engine::GameObject& object) {
        if (!camera && !object.IsPendingDestroy()) camera = object.GetComponent<MapCamera>();
    });
    if (camera) camera->SetPosition(WaypointsMover->transform().position().xy());
}

void LevelsMap::TeleportToLevelInternal(int number, bool isQuietly) {
    MapLevel* level = GetLevel(number);
    if (!level) return;
    if (level->IsLocked) {
        Log::Info("Can't jump to locked level number {0}.", number);
        return;
    }
    if (WaypointsMover && level->PathPivot)
        WaypointsMover->transform().SetPosition(level->PathPivot->transform.position());
    // Set even without a mover or pivot, since the next walk starts from this node.
    CharacterLevel = level;
    if (!isQuietly) RaiseLevelReached(number);
}

void LevelsMap::WalkToLevelInternal(int number) {
    MapLevel* level = GetLevel(number);
    if (!level) return;
    if (level->IsLocked) {
        Log::Info("Can't go to locked level number {0}.", number);
        return;
    }
    // A walk needs a mover and a pivot at both ends; otherwise the level is reached by a jump,
    // which still reports the arrival.
    if (!WaypointsMover || !CharacterLevel || !CharacterLevel->PathPivot || !level->PathPivot) {
        TeleportToLevelInternal(number, false);
        return;
    }
    // The callback may run after the map or node is gone, so it holds Refs and tests them.
    // CharacterLevel remains the departure node until then.
    engine::Ref<LevelsMap> self = Self<LevelsMap>();
    engine::Ref<MapLevel> target = level->Self<MapLevel>();
    WaypointsMover->Move(&CharacterLevel->PathPivot->transform, &level->PathPivot->transform, [self, target, number] {
        if (!self) return;
        self->RaiseLevelReached(number);
        // Tested again because RaiseLevelReached may load a scene or run handlers that destroy the
        // map.
        if (self && target) self->CharacterLevel = target.get();
    });
}

void LevelsMap::RaiseLevelReached(int number) {
    MapLevel* level = GetLevel(number);
    if (level && !level->SceneName.empty()) Engine::Get().LoadScene(level->SceneName);
    if (LevelReached.HasHandlers()) LevelReached.Raise(this, LevelReachedEventArgs(number));
}

MapLevel* LevelsMap::GetLevel(int number) const {
    for (MapLevel* level : GetMapLevels()) {
        if (level->Number == number) return level;
    }
    return nullptr;
}

void LevelsMap::SetStarsEnabled(bool enabled) {
    StarsEnabled = enabled;
    int preview = 0;
    for (MapLevel* level : GetMapLevels()) {
        // These are sample counts, not progress: nodes in number order get 0, 1, 2, 3, 0 and so
        // on.
        level->UpdateStars(preview);
        if (level->StarsHoster) level->StarsHoster->SetActive(enabled);
        if (level->SolidStarsHoster) level->SolidStarsHoster->SetActive(enabled);
        preview = (preview + 1) % 4;
    }
}

void LevelsMap::SetStarsType(game::StarsType type) {
    StarsType = type;
    for (MapLevel* level : GetMapLevels()) level->UpdateStarsType(type);
}

// [SECTION] pointer routing: one point query a frame instead of one per node

MapLevel* LevelsMap::NodeUnderPointer() const {
    if (engine::EventSystem::IsPointerOverGameObject()) return nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    engine::Vec3 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint(world.xy());
    return hit ? hit->GetComponent<MapLevel>() : nullptr;
}

void LevelsMap::Update() { RoutePointer(); }

void LevelsMap::RoutePointer() {
    using engine::Input;
    const bool touchInput = Input::touchCount() > 0;
    const bool pointerActive = !touchInput || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0);
    MapLevel* under = pointerActive ? NodeUnderPointer() : nullptr;
    // The old node gets its exit before the new one gets its enter.
    if (_hovered.get() != under) {
        if (_hovered) _hovered->OnPointerExit();
        _hovered = under ? under->Self<MapLevel>() : nullptr;
        if (under) under->OnPointerEnter();
    }
    if (Input::GetMouseButtonDown(0) && under) {
        _pressed = under->Self<MapLevel>();
        _pressedAt = Input::mousePosition();
        under->OnPointerDown();
    }
    if (_pressed && Input::GetMouseButton(0) &&
        (Input::mousePosition() - _pressedAt).Length() >= engine::EventSystem::kDragThreshold) {
        // The press became a drag of the map: no tap.
        _pressed->ResetScale();
        _pressed.reset();
    }
    if (Input::GetMouseButtonUp(0)) {
        // Copied and cleared before the tap runs, since its handlers may disable the map or
        // destroy the node. A release over another node, or over none, is no tap.
        engine::Ref<MapLevel> pressed = _pressed;
        _pressed.reset();
        if (pressed && pressed.get() == under) {
            pressed->OnPointerUpAsButton();
        } else if (pressed) {
            pressed->ResetScale();
        }
        if (touchInput && _hovered) {
            _hovered->OnPointerExit();
            _hovered.reset();
        }
    }
}

}  // namespace game
