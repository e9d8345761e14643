// Stand-in behaviour for the popups and the level screen, so the flow can be played from the
// map to a result before the menus and the HUD exist. Each menu reports back
// only by writing a state, as the real menus will. The menus' own code replaces this file.
#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/core/level_manager.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/scene_widgets.h"

namespace game {
namespace {

void Write(GameState state) {
    if (LevelManager::THIS) LevelManager::THIS->SetGameStatus(state);
}

// One component for several popups; it chooses what to do by its object's name.
class PlaceholderMenu : public engine::Component {
protected:
    void OnEnable() override {
        const std::string& name = gameObject().name;
        if (name == "MenuPlay") {
            if (engine::Transform* title = transform().Find("Title")) {
                const int level = LevelManager::StoredOpenLevel();
                title->gameObject().GetComponent<engine::Text>()->text = fmt::format("Level {}", level);
            }
        } else if (name == "PrePlay") {
            StartRoutine(ClosePrePlay());
        } else if (name == "PreFailed") {
            StartRoutine(ClosePreFailed());
        }
    }

private:
    engine::Routine ClosePrePlay() {
        co_await engine::Seconds(1.5f);
        Write(GameState::WaitForPopup);
        gameObject().SetActive(false);
    }
    engine::Routine ClosePreFailed() {
        co_await engine::Seconds(2);
        if (LevelManager::THIS && LevelManager::THIS->Limit <= 0) Write(GameState::GameOver);
        gameObject().SetActive(false);
    }
};

// The level's number, limit and score, until the HUD arrives.
class PlaceholderHud : public engine::Component {
protected:
    void Update() override {
        LevelManager* lm = LevelManager::THIS;
        auto* text = GetComponent<engine::Text>();
        if (!lm || !text) return;
        text->text = fmt::format("Level {}  {} {}  Score {}  {}", lm->currentLevel,
                                 lm->limitType == LIMIT::MOVES ? "Moves" : "Time", lm->Limit, LevelManager::Score,
                                 GameStateName(lm->gameStatus()));
    }
};

// A button that closes its menu and writes a state.
void CloseAndWrite(engine::GameObject& menu, const char* label, GameState state) {
    engine::Ref<engine::GameObject> handle = menu.ref();
    MakeButton(menu, "Button", label, {0, -180}, [handle, state] {
        if (handle) handle->SetActive(false);
        Write(state);
    });
}

void BuildPlaceholderLevel(GameSceneObjects& objects) {
    auto& background = engine::GameObject::Create("Background", objects.level);
    auto& sprite = background.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = "Sprites/backgrounds/level_0";
    sprite.size = {9.225f, 16.4f};  // the level camera's 8.2 on a 9:16 canvas
    sprite.sortingLayer = engine::SortingLayer::Background;
    MakeText(*objects.levelCanvas, "PlaceholderHud", "", {0, 580}, 30, {700, 60}).AddComponent<PlaceholderHud>();
}

}  // namespace

void BuildPlaceholderMenus(GameSceneObjects& objects) {
    for (const char* name : {"MenuPlay", "PrePlay", "PreFailed"}) {
        if (engine::GameObject* menu = objects.Menu(name)) menu->AddComponent<PlaceholderMenu>();
    }
    if (auto* menu = objects.Menu("MenuPlay")) {
        // Spends nothing yet: lives come with the profile.
        CloseAndWrite(*menu, "Play", GameState::PrepareGame);
    }
    if (auto* menu = objects.Menu("MenuComplete")) CloseAndWrite(*menu, "Next", GameState::PrePlayNextLevel);
    if (auto* menu = objects.Menu("MenuFailed")) CloseAndWrite(*menu, "Map", GameState::Map);
    if (auto* menu = objects.Menu("MenuPause")) CloseAndWrite(*menu, "Resume", GameState::Playing);
    BuildPlaceholderLevel(objects);
}

}  // namespace game
