// The scene "main": the start screen. Until the start screen of the menus arrives it shows the
// background, the logo and a Play button that loads "game", and any problem the save had.
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/audio/audio_objects.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/scene_widgets.h"

namespace game {

void BuildMainScene() {
    auto& camera = engine::GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.transform.localPosition = {0, 0, -10};
    camera.AddComponent<engine::Camera>().orthographicSize = 5.3f;
    BuildAudioObjects();

    auto& canvas = engine::GameObject::Create("CanvasMain");
    canvas.AddComponent<engine::Canvas>();
    MakeImage(canvas, "Background", "Sprites/main/start_background", {0, 0}, {720, 1280}).GetComponent<engine::Image>()->raycastTarget =
        false;
    MakeImage(canvas, "Logo", "Sprites/ui/logo", {0, 380}, {600, 260});
    MakeButton(canvas, "PlayButton", "Play", {0, -260}, [] { engine::Engine::Get().LoadScene("game"); });

    // A save that could not be read was moved aside and the game started fresh; the player
    // should hear about it rather than find their progress gone.
    const std::string& problem = engine::Engine::Get().Store().LastProblem();
    if (!problem.empty()) {
        auto& note = MakeText(canvas, "StoreProblem", problem, {0, -470}, 24, {660, 160});
        note.GetComponent<engine::Text>()->color = engine::Color::Rgb(255, 236, 200);
    }
}

}  // namespace game
