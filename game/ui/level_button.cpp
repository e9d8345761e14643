/*
 * Fills one list button from the key-value store at Start only, so progress stored afterwards does
 * not change a button that has already started.
 */
#include "game/ui/level_button.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"
#include "game/profile/init_script.h"

namespace game {

void Level::Start() {
    engine::KeyValueStore& store = engine::Engine::Get().Store();
    if (store.GetInt(fmt::format("Score{}", number - 1)) >= 1) {
        if (lockimage) lockimage->SetActive(false);
        if (label) label->text = fmt::format("{}", number);
    }
    const int stars = store.GetInt(InitScript::GetLevelKey(number), 0);
    // At most three stars light up, even for a larger stored value; 0 lights none.
    for (int i = 1; i <= stars && i <= 3; ++i) {
        if (engine::Transform* star = transform().Find(fmt::format("Star{}", i))) star->gameObject().SetActive(true);
    }
}

}  // namespace game
