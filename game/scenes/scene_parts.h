#pragma once
// The two scenes, built in code, and the objects other parts of the game hang their own
// objects and behaviour on.
//
// Adding a part to the game scene: write `void BuildXxx(GameSceneObjects& objects)` in your
// own folder, declare it below, and add one line calling it to BuildGameSceneParts in
// game/scenes/game_scene.cpp. (An explicit call, not a self-registering object: the game is a
// static library, and the linker drops registrars that nothing references.)
#include "engine/core/game_object.h"

namespace game {

class LevelManager;

// Every pointer is set before any part is built; the objects are owned by the scene.
struct GameSceneObjects {
    engine::GameObject* mainCamera = nullptr;    // "Main Camera", tag "MainCamera", orthographic camera
    LevelManager* levelManager = nullptr;        // on the main camera
    engine::GameObject* canvasGlobal = nullptr;  // "CanvasGlobal": popup menus, sortingOrder 10
    engine::GameObject* level = nullptr;         // "Level": the in-level screen (inactive on the map)
    engine::GameObject* levelCanvas = nullptr;   // "Level/Canvas": banners and labels of a level
    engine::GameObject* levelsMap = nullptr;     // "LevelsMap": the map screen
    engine::GameObject* gameField = nullptr;     // "GameField": parent of the board's cells and pieces

    // A menu under "CanvasGlobal" or "Level/Canvas" by name; nullptr when absent.
    engine::GameObject* Menu(const char* name) const;
};

// Registers the scenes "main" and "game" with the engine (once per engine Init).
void RegisterGameScenes();

void BuildMainScene();
void BuildGameScene();

// The parts of the game scene, called in this order by BuildGameSceneParts.
void BuildAudio(GameSceneObjects& objects);    // game/audio/audio_objects.cpp: effects and music players
void BuildProfile(GameSceneObjects& objects);  // game/profile/profile_scene_part.cpp: InitScript
void BuildBoard(GameSceneObjects& objects);    // game/board/board_scene_part.cpp
void BuildMap(GameSceneObjects& objects);      // game/map/map_scene_part.cpp: map, avatar, selector
void BuildTargetsAndBoosts(
    GameSceneObjects& objects);  // game/core/targets_scene_part.cpp: goal panel, score bar, boosts

}  // namespace game
