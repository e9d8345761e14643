// What the board shows between the rules' events: pieces put back in their cells and the
// stripe's beam.
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/board.h"
#include "game/board/item.h"
#include "game/board/square.h"

namespace game {

// Tidies what is on show without touching the rules: resting pieces snap back to their cells,
// while falling ones are left alone so their motion isn't cut short, and a stripe's beam is
// spawned as a short-lived effect.
void Board::CheckItemsPositions() {
    for (Item* i : GetItems()) {
        if (i != nullptr && i->square != nullptr && !i->falling)
            i->transform().localPosition = Item::CellPosition(i->square);
    }
}

void Board::StrippedShow(engine::Vec3 at, bool horrizontal) {
    engine::GameObject* fx = engine::Instantiate(stripesEffect, at);
    if (fx == nullptr) return;
    fx->transform.SetPosition({at.x, at.y, at.z - 0.6f});
    // The effect is used unrotated for a horizontal stripe, so a vertical one needs the quarter
    // turn.
    if (!horrizontal) fx->transform.localRotation = 90;
    if (engine::Transform* beam = fx->transform.Find("Beam")) {
        if (auto* a = beam->gameObject().GetComponent<engine::Animator>()) a->Play("sweep");
        if (auto* r = beam->gameObject().GetComponent<engine::SpriteRenderer>()) {
            // Halfway to white: a channel at 0.2 becomes 0.6.
            r->color = engine::Color::Lerp(r->color, engine::Color(1, 1, 1, 1), 0.5f);
        }
    }
    engine::Destroy(fx, 1.0f);
}

}  // namespace game
