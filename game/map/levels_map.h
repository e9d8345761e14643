#pragma once
// The level map: reads the stored stars, decides which levels are locked, shows it on the
// nodes, places the avatar at the furthest unlocked level and turns a tap on a node into the
// LevelSelected event (the profile opens the pre-level menu from it).
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/map/map_progress_manager.h"
#include "game/map/map_types.h"

namespace game {

class MapLevel;
class WaypointsMover;

class LevelsMap : public engine::Component {
public:
    bool IsGenerated = false;
    game::WaypointsMover* WaypointsMover = nullptr;  // the avatar's mover; its object is the avatar
    MapLevel* CharacterLevel = nullptr;              // node the avatar stands at
    game::TranslationType TranslationType = TranslationType::Teleportation;
    bool StarsEnabled = true;
    game::StarsType StarsType = StarsType::Separated;
    bool IsClickEnabled = true;
    bool IsConfirmationEnabled = false;

    // [SECTION] class-wide
    static LevelsMap* Instance() { return _instance; }
    static MapEvent LevelSelected;
    static MapEvent LevelReached;

    // Level n >= 2 is locked exactly when level n - 1 has no stored stars.
    static bool IsLevelLocked(int number);
    static void CompleteLevel(int number) { CompleteLevel(number, 1); }
    // Stores a result of 1 to 3 stars (never lowering a stored count); refuses locked levels.
    static void CompleteLevel(int number, int starsCount);
    // What a tap on a node does: the event, "LastUnlock", then the move unless confirmation is on.
    static void OnLevelSelected(int number);
    // Moves the avatar to the node by the live map's TranslationType.
    static void GoToLevel(int number);
    // Forgets the stars of every node and refreshes the map.
    static void ClearAllProgress();
    // Replaces the progress store; nullptr goes back to the key-value store.
    static void OverrideMapProgressManager(std::unique_ptr<IMapProgressManager> manager);
    static IMapProgressManager& ProgressManager();
    static bool IsStarsEnabled();
    static bool GetIsClickEnabled();
    static bool GetIsConfirmationEnabled();
    // Refreshes every node's stars and lock.
    static void UpdateMapLevels();
    // Every active node in the scene, by ascending Number.
    static std::vector<MapLevel*> GetMapLevels();

    // [SECTION] instance
    // Full refresh: nodes, the avatar at the furthest unlocked level, the camera on it.
    void Reset();
    void PlaceCharacterToLastUnlockedLevel();
    void SetCameraToCharacter();
    void TeleportToLevelInternal(int number, bool isQuietly);
    void WalkToLevelInternal(int number);
    void RaiseLevelReached(int number);
    // The node with that number, or nullptr.
    MapLevel* GetLevel(int number) const;
    void SetStarsEnabled(bool enabled);
    void SetStarsType(game::StarsType type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void RoutePointer();
    MapLevel* NodeUnderPointer() const;

    static inline LevelsMap* _instance = nullptr;
    engine::Ref<MapLevel> _hovered;
    engine::Ref<MapLevel> _pressed;
    engine::Vec2 _pressedAt;
};

}  // namespace game
