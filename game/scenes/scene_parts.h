#pragma once
// The two scenes, built in code, and the objects other parts of the game hang their own
// objects and behaviour on.
//
// Adding a part to the game scene: write `void BuildXxx(GameSceneObjects& objects)` in a
// game/scenes/xxx_scene_part.cpp (the wiring of a folder into the scene lives here, so no folder
// below includes the scenes), declare it below, and add one line calling it to BuildGameSceneParts in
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
void BuildAudio(GameSceneObjects& objects);             // audio_scene_part.cpp: effects and music players
void BuildProfile(GameSceneObjects& objects);           // profile_scene_part.cpp: InitScript
void BuildBoard(GameSceneObjects& objects);             // board_scene_part.cpp
void BuildMap(GameSceneObjects& objects);               // map_scene_part.cpp: map, avatar, selector
void BuildTargetsAndBoosts(GameSceneObjects& objects);  // targets_scene_part.cpp: goal panel, score bar, boosts
// menus_scene_part.cpp: the popups of "CanvasGlobal", the banners and HUD of "Level/Canvas", the
// map's counters and the rate prompt's template "Prefabs/Rate".
void BuildMenus(GameSceneObjects& objects);

}  // namespace game
