/*
 * Builds the pictures that play when a tap boost hits a piece, registers them as engine templates
 * and runs their moments. A clip's events drive the component: ShowEffect at 0.45 s spawns the
 * burst, and OnFinished at 0.7 s plays the sound and removes the object. The code here changes
 * nothing in the rules. The link between the parts is by name: ShowEffect instantiates the ring by
 * its registered path and tells the two boosts apart by the object's name.
 */
#include "game/core/boost_animation.h"

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/board_effects.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/core/level_manager.h"

namespace game {

namespace {

// The component stores no boost type, so the object's name decides. Searching for the text, rather
// than comparing whole names, still matches when something is added around it.
bool IsRandomColorEffect(const engine::GameObject& o) { return o.name.find("random_color_item") != std::string::npos; }

// The burst takes the colour of the piece in the cell at the moment of the call. White stands in
// when there is no level manager, cell or piece, or when COLOR has no entry: with six colours
// listed, 5 reads the last one and 6 gives white.
engine::Color ParticleColorOf(const Square* square) {
    const LevelManager* lm = LevelManager::THIS;
    const Item* piece = square != nullptr ? square->GetItem() : nullptr;
    if (lm == nullptr || piece == nullptr) return engine::Color::White();
    const size_t c = static_cast<size_t>(piece->COLOR);
    return piece->COLOR >= 0 && c < lm->scoresColors.size() ? lm->scoresColors[c] : engine::Color::White();
}

// The boost's picture grows over the piece, bursts, and the boost lands as it fades.
engine::GameObject& BuildBoostEffect(engine::GameObject* parent, const char* name, const char* sprite,
                                     BoostType boost) {
    engine::GameObject& o = engine::GameObject::Create(name, parent);
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = sprite;
    r.size = {1.4f, 1.4f};
    r.sortingLayer = engine::SortingLayer::Effects;
    auto& effect = o.AddComponent<BoostAnimation>();
    auto& a = o.AddComponent<engine::Animator>();
    engine::AnimClip clip{.name = "boost", .length = 0.7f};
    clip.scale = {{0, {0.4f, 0.4f, 1}}, {0.35f, {1.3f, 1.3f, 1}}, {0.5f, {1.1f, 1.1f, 1}}, {0.7f, {1.6f, 1.6f, 1}}};
    // Alpha sits in the first component of each key. The picture stays opaque until 0.45 s, the
    // moment of the burst, and fades during the last 0.25 s.
    clip.alpha = {{0, {1, 0, 0}}, {0.45f, {1, 0, 0}}, {0.7f, {0, 0, 0}}};
    // These strings must match the comparisons in onEvent below. OnFinished is what destroys the
    // object, so without that event the faded picture would stay in the scene.
    clip.events = {{0.45f, "ShowEffect"}, {0.7f, "OnFinished"}};
    a.AddClip(clip);
    // The callback holds a Ref and tests it, so an event that arrives after the component is gone
    // is ignored.
    engine::Ref<BoostAnimation> self = effect.Self<BoostAnimation>();
    a.onEvent = [self, boost](const std::string& event) {
        if (!self) return;
        if (event == "ShowEffect") self->ShowEffect();
        else if (event == "OnFinished") self->OnFinished(boost);
    };
    return o;
}

engine::GameObject& BuildCircleExpl(engine::GameObject* parent) {
    engine::GameObject& o = engine::GameObject::Create("CircleExpl", parent);
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = "Sprites/effects/ring";
    r.size = {3.6f, 3.6f};  // the 3 x 3 block the boost recolours
    r.sortingLayer = engine::SortingLayer::Effects;
    auto& a = o.AddComponent<engine::Animator>();
    engine::AnimClip ring{.name = "ring", .length = 0.4f};
    // The scale multiplies the size above, so under an unscaled parent the ring widens from 0.72
    // to 3.6 units. ShowEffect destroys it after 0.4 s; a longer clip needs a longer delay there.
    ring.scale = {{0, {0.2f, 0.2f, 1}}, {0.4f, {1, 1, 1}}};
    ring.alpha = {{0, {1, 0, 0}}, {0.4f, {0, 0, 0}}};
    a.AddClip(ring);
    return o;
}

}  // namespace

void BoostAnimation::ShowEffect() {
    const engine::Vec3 at = transform().position();
    const bool recolour = IsRandomColorEffect(gameObject());
    if (engine::GameObject* fw = engine::Instantiate("Prefabs/Effects/Firework", at)) {
        if (auto* b = fw->GetComponent<ParticleBurst>())
            b->Restart(recolour ? engine::Color::White() : ParticleColorOf(square));
        if (auto* a = fw->GetComponent<engine::Animator>()) a->Play("pop");
        engine::Destroy(fw, 1);
    }
    if (recolour) {
        if (engine::GameObject* circle = engine::Instantiate("Prefabs/Effects/CircleExpl", at))
            engine::Destroy(circle, 0.4f);
    }
}

void BoostAnimation::OnFinished(BoostType /*boostType*/) {
    // The rules applied the boost when it was tapped, timed to this moment; the board shows it.
    if (LevelManager* lm = LevelManager::THIS) lm->board.BoardPlaySound("explosion");
    // This takes the component along with its object, so it stays the last step.
    engine::Destroy(&gameObject());
}

void RegisterBoostTemplates() {
    auto& e = engine::Engine::Get();
    e.RegisterTemplate("Prefabs/Effects/bomb", [](engine::GameObject* p) -> engine::GameObject& {
        return BuildBoostEffect(p, "bomb", "Sprites/ui/boost_Bomb", BoostType::Bomb);
    });
    // The name passed on here is the text IsRandomColorEffect looks for. Renaming it would lose
    // the ring and the white burst.
    e.RegisterTemplate("Prefabs/Effects/random_color_item", [](engine::GameObject* p) -> engine::GameObject& {
        return BuildBoostEffect(p, "random_color_item", "Sprites/ui/boost_Random_color", BoostType::Random_color);
    });
    e.RegisterTemplate("Prefabs/Effects/CircleExpl", BuildCircleExpl);
}

}  // namespace game
