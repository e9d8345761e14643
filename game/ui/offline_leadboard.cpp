/*
 * Fills the label on enable and empties it on disable, so no old score lingers.
 */
#include "game/ui/offline_leadboard.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"

namespace game {

void Offlineleadboard::OnEnable() {
    engine::Transform* score = transform().Find("Slot/Score");
    label = score ? score->gameObject().GetComponent<engine::Text>() : nullptr;
    if (!label) return;
    engine::KeyValueStore& store = engine::Engine::Get().Store();
    // The inner read picks the key: with "OpenLevel" at 7 the label shows the value of "Score7".
    label->text = fmt::format("{}", store.GetInt(fmt::format("Score{}", store.GetInt("OpenLevel"))));
}

void Offlineleadboard::OnDisable() {
    if (label) label->text.clear();
}

}  // namespace game
