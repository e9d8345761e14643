// The scene "game": the camera with the game flow, the popup canvas, the level screen, the map
// and the board's parent. Other parts add their objects in BuildGameSceneParts.
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/core/game_config.h"
#include "game/core/level_manager.h"
#include "game/scenes/ad_objects.h"
#include "game/scenes/scene_parts.h"
#include "game/ui/menu_builders.h"
#include "game/widgets/ui_widgets.h"

namespace game {
namespace {

// The popups of "CanvasGlobal", closed at start. Each holds its place in the drawing order
// here; the menu builders put the popup itself in that place.
constexpr const char* kGlobalMenus[] = {"MenuPlay", "MenuComplete", "MenuFailed", "PreFailed", "MenuPause",
                                        "GemsShop", "LiveShop",     "BoostShop",  "Settings",  "Reward"};
// The banners and labels of the level's own canvas, closed at start, placed the same way.
constexpr const char* kLevelMenus[] = {"PrePlay", "CompleteLabel", "PreCompleteBanner", "NoMoreMatches"};

void BuildGameSceneParts(GameSceneObjects& objects) {
    // One line per part of the game; see scene_parts.h.
    BuildAudio(objects);  // first: the profile's start-up finds the players
    BuildProfile(objects);
    BuildGameSceneAds(objects);
    BuildMenus(objects);
    BuildBoard(objects);
    BuildMap(objects);
    BuildTargetsAndBoosts(objects);
}

void BuildLevelError(engine::GameObject& canvasGlobal) {
    // Above every menu, low on the screen, so it never hides what the player was looking at.
    auto& box = ui::CatchTaps(ui::Picture(canvasGlobal, "LevelError", "Sprites/ui/panel_small", {0, -420}, {600, 150}));
    ui::Ink(box, "Text", "", {0, 0}, 36, {540, 110});
    box.SetActive(false);
}

}  // namespace

engine::GameObject* GameSceneObjects::Menu(const char* name) const {
    for (engine::GameObject* canvas : {canvasGlobal, levelCanvas}) {
        if (!canvas) continue;
        if (engine::Transform* t = canvas->transform.Find(name)) return &t->gameObject();
    }
    return nullptr;
}

void BuildGameScene() {
    GameSceneObjects objects;

    auto& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform.localPosition = {0, 0, -10};
    auto& lens = camera.AddComponent<engine::Camera>();
    const engine::Vec2 window = engine::Engine::Get().platform().WindowSize();
    lens.orthographicSize = LevelManager::MapCameraSize(window.x, window.y);
    auto& levelManager = camera.AddComponent<LevelManager>();
    ApplyGameConfig(LoadGameConfig().config, levelManager);
    objects.mainCamera = &camera;
    objects.levelManager = &levelManager;

    auto& canvasGlobal = engine::GameObject::Create("CanvasGlobal");
    canvasGlobal.AddComponent<engine::Canvas>().sortingOrder = 10;
    for (const char* name : kGlobalMenus) engine::GameObject::Create(name, &canvasGlobal).SetActive(false);
    BuildLevelError(canvasGlobal);
    objects.canvasGlobal = &canvasGlobal;

    auto& level = engine::GameObject::Create("Level");
    auto& levelCanvas = engine::GameObject::Create("Canvas", &level);
    levelCanvas.AddComponent<engine::Canvas>();
    for (const char* name : kLevelMenus) engine::GameObject::Create(name, &levelCanvas).SetActive(false);
    level.SetActive(false);
    objects.level = &level;
    objects.levelCanvas = &levelCanvas;

    objects.levelsMap = &engine::GameObject::Create("LevelsMap");
    auto& gameField = engine::GameObject::Create("GameField");
    gameField.SetActive(false);
    objects.gameField = &gameField;

    levelManager.Level = &level;
    levelManager.LevelsMap = objects.levelsMap;
    levelManager.GameField = &gameField;

    BuildGameSceneParts(objects);
}

void RegisterGameScenes() {
    engine::Engine::Get().RegisterScene("main", BuildMainScene);
    engine::Engine::Get().RegisterScene("game", BuildGameScene);
}

}  // namespace game
