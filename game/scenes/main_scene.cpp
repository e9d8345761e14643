// The scene "main": the start screen (game/ui/start_screen_builder.cpp) and any problem the
// save had.
#include <climits>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "engine/ui/wrap_text.h"
#include "game/audio/audio_objects.h"
#include "game/profile/stored_ranges.h"
#include "game/scenes/ad_objects.h"
#include "game/scenes/scene_parts.h"
#include "game/ui/menu_builders.h"
#include "game/widgets/ui_widgets.h"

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

    // The lives' cap is the game scene's to know; here only values below their range are mended.
    RepairStoredValues(engine::Engine::Get().Store(), INT_MAX);

    // A save that cannot be used now, or one that was damaged and set aside: the player should
    // hear about it rather than wonder where their progress went.
    const std::string& problem = engine::Engine::Get().Store().LastProblem();
    if (!problem.empty()) {
        auto& note = ui::CatchTaps(ui::Picture(canvas, "StoreProblem", "Sprites/ui/panel_small", {0, 140}, {680, 270}));
        ui::Ink(note, "Text", engine::WrapText(problem, 46), {0, 0}, 24, {600, 210});
    }
}

}  // namespace game
