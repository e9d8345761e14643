/*
 * Turns a column and row, or a boost name, into pointer events and runs the engine one frame for
 * each, so the game's own handlers decide what happens. Cells are found through the level's square
 * and the main camera, in-level boost buttons through the canvas. Pre-level boosts send no events:
 * they go through a temporary BoostIcon and the level manager. The events need the headless
 * platform, which is checked before the first one is sent.
 */
#include "game/playtest/scenario_touches.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/platform/null/headless_platform.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/core/boost_icon.h"
#include "game/core/level_manager.h"
#include "game/widgets/ui_widgets.h"

namespace game {

namespace {

using Kind = engine::PlatformEvent::Kind;

// Scenarios run on the headless platform only; anywhere else the handlers refuse.
engine::HeadlessPlatform* Headless() {
    // The cast relies on the platform's own answer, so that test has to come first.
    engine::Platform& platform = engine::Engine::Get().platform();
    return platform.Headless() ? static_cast<engine::HeadlessPlatform*>(&platform) : nullptr;
}

void Send(Kind kind, engine::Vec2 at) {
    engine::PlatformEvent e;
    e.kind = kind;
    e.position = at;
    // Running the frame at once lets the caller read the handler's effect, such as dragThis, right
    // after Send returns. Headless() must not be null here.
    Headless()->Queue(e);
    engine::Engine::Get().RunFrame();
}

bool CellPoint(int col, int row, engine::Vec2& at, std::string& why) {
    LevelManager* lm = LevelManager::THIS;
    Square* s = lm != nullptr ? lm->GetSquare(col, row, false) : nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (s == nullptr || camera == nullptr || Headless() == nullptr) {
        why = "no cell there";
        return false;
    }
    at = camera->WorldToScreenPoint(s->WorldPosition());
    return true;
}

}  // namespace

bool ScenarioSwap(int col, int row, int dc, int dr, std::string& why) {
    engine::Vec2 from;
    if (!CellPoint(col, row, from, why)) return false;
    LevelManager& lm = *LevelManager::THIS;
    Square* square = lm.GetSquare(col, row, false);
    // The reason is worked out before the press, because the frame run by Send may change the
    // state it is read from. It is cleared once a drag has started.
    Item* piece = square->GetItem();
    // Why the touch will start no drag, in the words the scenarios expect.
    if (lm.gameStatus() != GameState::Playing || LevelManager::DragBlocked) why = "input is not allowed now";
    else if (piece == nullptr) why = "no piece there";
    else if (square->type == SquareTypes::WIREBLOCK) why = "the piece is caged";
    else why = "the touch started no drag";
    Send(Kind::PointerDown, from);
    if (piece == nullptr || !piece->dragThis) {
        // The release is sent even without a drag, so the pointer is not left down for the next
        // action.
        Send(Kind::PointerUp, from);
        return false;
    }
    why.clear();
    // Half a cell is well past the drag threshold and still over the neighbour's side.
    const float step = 0.6f * engine::Camera::main()->PixelsPerUnit();
    // With 100 pixels per unit the step is 60, so dc = 1 and dr = 0 move a touch at (200, 300) to
    // (260, 300). Returning true means the drag was played, not that the swap made a match.
    const engine::Vec2 to{from.x + static_cast<float>(dc) * step, from.y + static_cast<float>(dr) * step};
    Send(Kind::PointerMove, to);
    Send(Kind::PointerUp, to);
    return true;
}

bool ScenarioTap(int col, int row, std::string& why) {
    engine::Vec2 at;
    if (!CellPoint(col, row, at, why)) return false;
    // Once the cell is found the answer is true, whatever the game makes of the tap.
    Send(Kind::PointerDown, at);
    Send(Kind::PointerUp, at);
    return true;
}

namespace {

BoostIcon* InLevelButton(BoostType type) {
    // Entries may be null. The caller has already checked that a level manager exists.
    for (auto& icon : LevelManager::THIS->InGameBoosts) {
        if (icon && icon->type == type) return icon.get();
    }
    return nullptr;
}

}  // namespace

bool ScenarioBoost(const std::string& name, std::string& why) {
    LevelManager* lm = LevelManager::THIS;
    if (lm == nullptr || Headless() == nullptr) {
        why = "no level";
        return false;
    }
    BoostType type = BoostType::None;
    // None serves as the upper bound, so it has to stay after the real types. An unmatched name
    // leaves type at None and goes on to the button lookup.
    for (int t = 0; t < static_cast<int>(BoostType::None); ++t) {
        if (name == BoostName(static_cast<BoostType>(t))) type = static_cast<BoostType>(t);
    }
    if (type == BoostType::Packages || type == BoostType::Stripes || type == BoostType::Colorful_bomb) {
        // Chosen as on the pre-level menu, then applied to the board as it stands, as when
        // the board has just been filled.
        engine::GameObject& holder = engine::GameObject::Create("ScenarioPreLevelBoost");
        auto& icon = holder.AddComponent<BoostIcon>();
        icon.type = type;
        // The label gets the stored stock before ActivateBoost runs, so the icon has its count in
        // place.
        const std::string stock = std::to_string(engine::Engine::Get().Store().GetInt(name));
        icon.boostCount = ui::Label(holder, "Count", stock, {0, 0}, 40).GetComponent<engine::Text>();
        icon.ActivateBoost();
        engine::Destroy(&holder);
        RulesConfig chosen;
        // The choice has to be activated before this call, and the flags in chosen are read only
        // after it.
        lm->SpendPreBoosts(chosen);
        lm->board.rules.ApplyPreLevelBoosts(chosen.BoostPackage, chosen.BoostStriped, chosen.BoostColorfullBomb);
        return true;
    }
    BoostIcon* button = InLevelButton(type);
    if (button == nullptr || !button->gameObject().activeInHierarchy()) {
        why = "its button is not shown in this level";
        return false;
    }
    const engine::Vec2 at = engine::Canvas::CanvasPointOf(button->gameObject());
    Send(Kind::PointerDown, at);
    Send(Kind::PointerUp, at);
    return true;
}

}  // namespace game
