// The scene "main": the start screen (game/ui/start_screen_builder.cpp) and any problem the
// save had.
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/ads/ad_objects.h"
#include "game/audio/audio_objects.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/scene_widgets.h"
#include "game/ui/menu_builders.h"

namespace game {

void BuildMainScene() {
    auto& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform.localPosition = {0, 0, -10};
    camera.AddComponent<engine::Camera>().orthographicSize = 5.3f;
    BuildAudioObjects();
    BuildMainSceneAds();

    auto& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    BuildStartScreen(canvas);

    // A save that could not be read was moved aside and the game started fresh; the player
    // should hear about it rather than find their progress gone.
    const std::string& problem = engine::Engine::Get().Store().LastProblem();
    if (!problem.empty()) {
        auto& note = MakeText(canvas, "StoreProblem", problem, {0, -470}, 24, {660, 160});
        note.GetComponent<engine::Text>()->color = engine::Color::Rgb(255, 236, 200);
    }
}

}  // namespace game
