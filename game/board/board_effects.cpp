/*
 * Builds the board's game objects in code and moves the effects attached to them.
 * RegisterBoardTemplates gives the engine a builder for each prefab name, and the builders put
 * together sprites, animator clips and components. Clip events travel by name: the explosion's
 * handler forwards its event to ItemAnimEvents, which passes it to the piece being destroyed.
 * ParticleBurst and FlyingLayer advance with frame time and can also skip frames; each uses one
 * helper, Place or Fly, for both paths, so skipped and played frames end in the same state.
 */
#include "game/board/board_effects.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/core/engine.h"
#include "engine/input/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "game/board/board.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/profile/motion_settings.h"

namespace game {

using engine::AnimClip;
using engine::Color;
using engine::GameObject;
using engine::SortingLayer;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

void GameFieldAnim::EndAnimGamField() {
    // Play starts when the rules' clock reaches the end of the slide; the board only lands.
    if (board != nullptr && board->GameField != nullptr) board->CheckItemsPositions();
}

void ItemAnimEvents::SetAnimationDestroyingFinished() {
    // The reference may no longer lead to a piece when the animation ends; then there is nothing
    // to complete.
    if (Item* i = item.get()) i->SetAnimationDestroyingFinished();
}

Color PieceColor(int color) {
    static const Color kColors[] = {Color::Rgb(226, 62, 52),  Color::Rgb(247, 148, 36), Color::Rgb(246, 214, 64),
                                    Color::Rgb(120, 190, 60), Color::Rgb(150, 80, 190), Color::Rgb(70, 120, 220)};
    // Indices 0 to 5 pick from the table; the colour bomb and everything else, ingredients
    // included, fall through to fixed colours below.
    if (color >= 0 && color < 6) return kColors[color];
    if (color == kBombColor) return Color::Rgb(255, 230, 140);
    return Color::Rgb(200, 150, 90);
}

// [SECTION] particles

namespace {
constexpr int kParticles = 10;
}

void ParticleBurst::EnsureParticles() {
    // Slots by index, made on first need: with reduced motion only every fourth one is ever
    // made, and the rest appear if the player switches the full bursts back on.
    if (particles_.empty()) particles_.resize(kParticles);
    for (int i = 0; i < kParticles; ++i) {
        // Filled slots are passed over, so calling this on every Restart creates only the
        // particles that are still lacking and now wanted.
        if (particles_[i].object || !ShowsParticle(i)) continue;
        GameObject& p = GameObject::Create("particle", &gameObject());
        auto& r = p.AddComponent<SpriteRenderer>();
        r.sprite = i % 3 == 0 ? "Sprites/effects/spark" : "Sprites/effects/particle";
        r.size = {0.35f, 0.35f};
        r.sortingLayer = SortingLayer::Effects;
        r.sortingOrder = 2;
        // A new particle stays dark until Restart has centred and tinted it.
        r.SetEnabled(false);
        // Fixed, uneven directions and speeds: the same burst every time, no random draws.
        float a = 6.2831853f * (static_cast<float>(i) + 0.37f * static_cast<float>(i % 3)) / kParticles;
        // The remainder runs from 0 to 4, so the factor lies between 0.7 and 1.0: particle 1 gives
        // 7 % 5 = 2 and 0.85, particle 2 gives 4 and 1.0. Place multiplies it by speed later, so
        // speed can be changed after the particles exist.
        float s = 0.7f + 0.3f * static_cast<float>((i * 7) % 5) / 4.0f;
        particles_[i] = {p.ref(), Vec2(std::cos(a), std::sin(a)) * s};
    }
}

void ParticleBurst::Restart(Color color) {
    EnsureParticles();
    tint = color;
    age_ = 0;
    // Update switches itself off once a burst is over, so a replay has to switch it on again.
    SetNeedsUpdate(true);
    for (int i = 0; i < static_cast<int>(particles_.size()); ++i) {
        if (GameObject* o = particles_[i].object.get()) {
            o->transform.localPosition = {};
            auto* r = o->GetComponent<SpriteRenderer>();
            r->color = color;
            // The motion setting is asked again here, because a particle made under full motion
            // must stay dark if motion has been reduced since.
            r->SetEnabled(ShowsParticle(i));
        }
    }
}

void ParticleBurst::Hide() {
    // An age far beyond the lifetime makes Done() true, so the next Update goes to sleep and does
    // not place the particles again.
    age_ = 1e9f;
    for (auto& p : particles_) {
        if (GameObject* o = p.object.get()) o->GetComponent<SpriteRenderer>()->SetEnabled(false);
    }
}

void ParticleBurst::Update() {
    // Done() is tested before the age grows, so the frame that crosses the lifetime still reaches
    // Place, which turns the sprites off; the frame after it stops the updates.
    if (Done()) {
        SetNeedsUpdate(false);  // a pooled burst waits for its next Restart
        return;
    }
    age_ += engine::Time::deltaTime();
    Place();
}

// Counts how many coming frames can pass before the one that puts the sparks out. With a lifetime
// of 0.55, age 0 and dt 0.1, five frames bring the age to 0.5 and the sixth to 0.6, so the answer
// is 5 and that sixth frame is left to Update.
int ParticleBurst::QuietFrames(int frames, float dt, float) const {
    float age = age_;
    for (int k = 0; k < frames; ++k) {
        // A burst that is already over changes nothing, so all the frames are quiet.
        if (age > lifetime) return frames;
        age += dt;
        if (engine::Clamp01(age / lifetime) >= 1) return k;
    }
    return frames;
}

void ParticleBurst::SkipFrames(int frames, float dt, float) {
    if (age_ > lifetime) return;
    // The steps are added one at a time, as Update does, because a single frames * dt could round
    // differently. One Place at the end is enough, since it works from the age alone and not from
    // earlier positions.
    for (int k = 0; k < frames; ++k) age_ += dt;
    Place();
}

void ParticleBurst::Place() {
    float t = age_;
    float k = engine::Clamp01(age_ / lifetime);
    Vec3 scale = transform().lossyScale();
    // Undoes the object's own scale, which an animator on the same object may be changing, so the
    // sparks keep their world distances and size. At scale 0.5 the factor is 2 and an offset of 1
    // is stored as 2 locally. A scale near zero uses 1 to avoid dividing by it.
    float inv = std::fabs(scale.x) > 1e-4f ? 1.0f / std::fabs(scale.x) : 1.0f;
    for (auto& p : particles_) {
        GameObject* o = p.object.get();
        if (o == nullptr) continue;
        // The fall works out as 0.15 * gravity * t * t: with gravity 6 and t 0.55 a spark drops
        // about 0.27, while at speed 3.5 the fastest one travels about 1.9 outwards.
        Vec2 d = p.velocity * (speed * t) + Vec2(0, -0.5f * gravity * t * t * 0.3f);
        o->transform.localPosition = {d.x * inv, d.y * inv, -0.1f};
        auto* r = o->GetComponent<SpriteRenderer>();
        // Squaring k holds the brightness early on: halfway through its life a spark still has an
        // alpha of 0.75.
        r->color.a = 1 - k * k;
        float size = 0.35f * (1 - 0.5f * k);
        r->size = {size * inv, size * inv};
        // Reached once the age equals or passes the lifetime; this is the visible change that
        // QuietFrames stops short of.
        if (k >= 1) r->SetEnabled(false);
    }
}

void FlyingLayer::Update() { Fly(engine::Time::deltaTime()); }

void FlyingLayer::Fly(float dt) {
    // The velocity changes before the position does. Keep this order and keep all motion in Fly,
    // as SkipFrames repeats it step by step to match played frames.
    velocity_.y -= 9.81f * dt;
    transform().Translate({velocity_.x * dt, velocity_.y * dt, 0});
    transform().localRotation += 360 * dt;
}

void SpawnLayerFlakes(GameObject& layer, Vec3 worldPosition) {
    // Secondary sparkle: the layer itself still flies off.
    if (ReducedMotion()) return;
    for (int i = 0; i < 3; ++i) {
        GameObject& flake = GameObject::Create("flake");
        // i - 1 runs over -1, 0 and 1, so the flakes start left of, at and right of the given
        // point.
        flake.transform.SetPosition(worldPosition + Vec3(0.2f * static_cast<float>(i - 1), 0, -0.6f));
        auto& r = flake.AddComponent<SpriteRenderer>();
        r.sprite = "Sprites/effects/layer_flake";
        r.size = {0.45f, 0.45f};
        r.sortingLayer = SortingLayer::Effects;
        auto& fly = flake.AddComponent<FlyingLayer>();
        // Push multiplies by 0.02, so the outer flakes leave at 2.4 sideways and 3.2 upwards, and
        // the middle one goes straight up at 3.8.
        fly.Push({static_cast<float>(i - 1) * 120.0f, 160.0f + 30.0f * static_cast<float>(i % 2)});
        // The fade ends at 0.9 seconds, just before the flake is destroyed at 1.0, so it is not
        // seen to vanish.
        engine::TweenColor(flake, Color(1, 1, 1, 0), {.duration = 0.9f, .ease = engine::Ease::InQuad});
        engine::Destroy(&flake, 1.0f);
    }
    (void)layer;
}

// [SECTION] templates

namespace {

SpriteRenderer& AddSprite(GameObject& o, const char* sprite, Vec2 size, SortingLayer layer, int order) {
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = sprite;
    r.size = size;
    r.sortingLayer = layer;
    r.sortingOrder = order;
    return r;
}

// Clips on the piece's sprite child; scale keys are relative to the piece's own scale.
void AddItemClips(engine::Animator& a) {
    AnimClip appear{.name = "appear", .length = 0.18f};
    appear.scale = {{0, {0.7f, 0.7f, 1}}, {0.12f, {1.12f, 1.12f, 1}}, {0.18f, {1, 1, 1}}};
    appear.events = {{0.18f, "SetAppeared"}};
    a.AddClip(appear);  // entry clip: every new piece pops in and reports that it appeared
    // Holds the scale at 1, where a piece rests between the other clips.
    AnimClip idle{.name = "idle", .length = 0.01f};
    idle.scale = {{0, {1, 1, 1}}};
    a.AddClip(idle);
    AnimClip destroy{.name = "destroy", .length = 0.28f};
    destroy.scale = {{0, {1, 1, 1}}, {0.08f, {1.25f, 1.25f, 1}}, {0.28f, {0.1f, 0.1f, 1}}};
    // The first number of each alpha key carries the opacity. The piece stays opaque through the
    // swell and fades only while it shrinks.
    destroy.alpha = {{0, {1, 0, 0}}, {0.18f, {1, 0, 0}}, {0.28f, {0, 0, 0}}};
    // The event falls on the last key, when the piece is already transparent, so its removal does
    // not show. The name must match the method meant to receive it.
    destroy.events = {{0.28f, "SetAnimationDestroyingFinished"}};
    a.AddClip(destroy);
    // Landing: a squash and a small rebound, so falls read as having weight.
    AnimClip stop{.name = "stop", .length = 0.22f};
    stop.scale = {{0, {1, 1, 1}}, {0.06f, {1.18f, 0.78f, 1}}, {0.14f, {0.94f, 1.07f, 1}}, {0.22f, {1, 1, 1}}};
    a.AddClip(stop);
    AnimClip dis{.name = "disAppear", .length = 0.5f};
    dis.scale = {{0, {1, 1, 1}}, {0.5f, {0.2f, 0.2f, 1}}};
    dis.alpha = {{0, {1, 0, 0}}, {0.5f, {0, 0, 0}}};
    a.AddClip(dis);
    AnimClip tip{.name = "tip", .length = 0.6f};
    tip.scale = {{0, {1, 1, 1}},
                 {0.15f, {1.18f, 1.18f, 1}},
                 {0.3f, {0.95f, 0.95f, 1}},
                 {0.45f, {1.1f, 1.1f, 1}},
                 {0.6f, {1, 1, 1}}};
    a.AddClip(tip);
}

GameObject& BuildItem(GameObject* parent) {
    GameObject& o = GameObject::Create("Item", parent);
    o.SetTag("Item");
    o.AddComponent<engine::Collider2D>().size = {1.2f, 1.2f};  // the touch handling finds pieces by it
    // The picture sits on a child, so the clips squash and swell that alone and leave the collider
    // on the parent at its full size.
    GameObject& sprite = GameObject::Create("Sprite", &o);
    auto& r = AddSprite(sprite, "Sprites/pieces/fruit_0", {1.9f, 1.9f}, SortingLayer::Items, 1);
    r.visibleInsideClip = true;  // a piece is only ever seen inside the board's cells
    auto& a = sprite.AddComponent<engine::Animator>();
    AddItemClips(a);
    auto& item = o.AddComponent<Item>();
    // Item keeps plain pointers to the child's components, so they hold only as long as the child
    // does.
    item.sprRenderer = &r;
    item.anim = &a;
    // The position in these lists is the colour index, so the order of the pushes matters; the
    // striped table below follows the same order, horizontal before vertical.
    for (int c = 0; c < 6; ++c) {
        item.items.push_back("Sprites/pieces/fruit_" + std::to_string(c));
        item.packageItems.push_back("Sprites/pieces/package_" + std::to_string(c));
    }
    static const StripedItem kStriped[] = {{"Sprites/pieces/striped_h_0", "Sprites/pieces/striped_v_0"},
                                           {"Sprites/pieces/striped_h_1", "Sprites/pieces/striped_v_1"},
                                           {"Sprites/pieces/striped_h_2", "Sprites/pieces/striped_v_2"},
                                           {"Sprites/pieces/striped_h_3", "Sprites/pieces/striped_v_3"},
                                           {"Sprites/pieces/striped_h_4", "Sprites/pieces/striped_v_4"},
                                           {"Sprites/pieces/striped_h_5", "Sprites/pieces/striped_v_5"}};
    item.stripedItems.assign(std::begin(kStriped), std::end(kStriped));
    item.bombItems = {"Sprites/pieces/bomb"};
    // These start at index 0 with ingredient_1, one below the number in the sprite's name.
    item.ingredientItems = {"Sprites/pieces/ingredient_1", "Sprites/pieces/ingredient_2"};
    return o;
}

GameObject& BuildLayer(GameObject* parent, const char* name, const char* sprite, SortingLayer layer, int order) {
    GameObject& o = GameObject::Create(name, parent);
    AddSprite(o, sprite, {1.2f, 1.2f}, layer, order);
    auto& a = o.AddComponent<engine::Animator>();
    // The resting clip is added first, as the entry clip, so a layer keeps still until BrickRotate
    // is played.
    a.AddClip({.name = "rest", .length = 0.01f});
    AnimClip rot{.name = "BrickRotate", .length = 1.5f};
    rot.scale = {{0, {1, 1, 1}}, {1.5f, {0.5f, 0.5f, 1}}};
    // The layer stays opaque for the first second while it shrinks, then fades over the last half
    // second.
    rot.alpha = {{0, {1, 0, 0}}, {1.0f, {1, 0, 0}}, {1.5f, {0, 0, 0}}};
    a.AddClip(rot);
    return o;
}

GameObject& BuildExplosion(GameObject* parent) {
    GameObject& o = GameObject::Create("ItemExpl", parent);
    auto& r = AddSprite(o, "Sprites/effects/ring", {1.6f, 1.6f}, SortingLayer::Effects, 1);
    // With the ring off from the start, an explosion made ahead of its use draws nothing.
    r.SetEnabled(false);
    auto& events = o.AddComponent<ItemAnimEvents>();
    auto& burst = o.AddComponent<ParticleBurst>();
    auto& a = o.AddComponent<engine::Animator>();
    a.AddClip({.name = "idle", .length = 0.01f});
    AnimClip expl{.name = "explode", .length = 0.4f};
    expl.scale = {{0, {0.3f, 0.3f, 1}}, {0.3f, {1.4f, 1.4f, 1}}, {0.4f, {1.6f, 1.6f, 1}}};
    expl.alpha = {{0, {0.9f, 0, 0}}, {0.4f, {0, 0, 0}}};
    // Fires at 0.25 of 0.4 seconds, so the piece's destruction completes while the ring is still
    // fading out.
    expl.events = {{0.25f, "SetAnimationDestroyingFinished"}};
    a.AddClip(expl);
    // Every piece colour leads to the same clip, so setting the "color" integer is what starts the
    // explosion; the value 10 and the "stop" trigger lead back to idle.
    for (int c = 0; c < 6; ++c) a.MapInteger("color", c, "explode");
    a.MapInteger("color", 10, "idle");
    a.MapTrigger("stop", "idle");
    // The handler holds a checked reference in place of a pointer, so an event that comes after
    // the component is gone does nothing.
    engine::Ref<ItemAnimEvents> ev = events.Self<ItemAnimEvents>();
    engine::Ref<ParticleBurst> b = burst.Self<ParticleBurst>();
    engine::Ref<SpriteRenderer> ring = r.Self<SpriteRenderer>();
    a.onEvent = [ev](const std::string& name) {
        if (name == "SetAnimationDestroyingFinished" && ev) ev->SetAnimationDestroyingFinished();
    };
    (void)b;
    (void)ring;
    return o;
}

// The ring pops through its entry clip, but a new ParticleBurst counts as burnt out, so its sparks
// appear only after whoever creates the effect calls Restart with a colour.
GameObject& BuildBurstEffect(GameObject* parent, const char* name, const char* ringSprite, float ringSize) {
    GameObject& o = GameObject::Create(name, parent);
    auto& r = AddSprite(o, ringSprite, {ringSize, ringSize}, SortingLayer::Effects, 0);
    r.color.a = 0.85f;
    o.AddComponent<ParticleBurst>().speed = 5;
    auto& a = o.AddComponent<engine::Animator>();
    AnimClip pop{.name = "pop", .length = 0.5f};
    pop.scale = {{0, {0.3f, 0.3f, 1}}, {0.35f, {1.5f, 1.5f, 1}}, {0.5f, {1.7f, 1.7f, 1}}};
    pop.alpha = {{0, {0.9f, 0, 0}}, {0.5f, {0, 0, 0}}};
    a.AddClip(pop);
    return o;
}

GameObject& BuildStripes(GameObject* parent) {
    GameObject& o = GameObject::Create("Stripes", parent);
    // The clip scales this child, which leaves the parent's transform free for the caller to place
    // or turn the whole beam.
    GameObject& beam = GameObject::Create("Beam", &o);
    auto& r = AddSprite(beam, "Sprites/effects/stripe_beam_h", {12.0f, 1.5f}, SortingLayer::Effects, 3);
    (void)r;
    auto& a = beam.AddComponent<engine::Animator>();
    // The beam sweeps out from the piece along its line, then thins and fades.
    AnimClip sweep{.name = "sweep", .length = 0.6f};
    // On the 12 by 1.5 sprite this grows the length from 0.6 to 12 in 0.18 seconds, then ends at
    // 13.2 long and 0.3 high.
    sweep.scale = {{0, {0.05f, 1, 1}}, {0.18f, {1, 1.1f, 1}}, {0.6f, {1.1f, 0.2f, 1}}};
    sweep.alpha = {{0, {1, 0, 0}}, {0.3f, {1, 0, 0}}, {0.6f, {0, 0, 0}}};
    a.AddClip(sweep);
    return o;
}

// The time bonus a piece may carry in a time level: a small clock that flies off when its
// piece goes.
GameObject& BuildTimeBonus(GameObject* parent) {
    GameObject& o = GameObject::Create("5sec", parent);
    GameObject& icon = GameObject::Create("Icon", &o);
    icon.transform.localPosition = {0.32f, -0.32f, -0.05f};
    // Clipped with its piece while it falls in; once it flies off on its own it shows everywhere.
    AddSprite(icon, "Sprites/ui/icon_clock", {0.3f, 0.3f}, SortingLayer::Items, 6).visibleInsideClip = true;
    // The animator is on the parent, so the flight clip scales the icon's offset from the centre
    // along with its size: at scale 2 the 0.3 icon is 0.6 wide and sits 0.64 to the side.
    auto& a = o.AddComponent<engine::Animator>();
    a.AddClip({.name = "rest", .length = 0.01f});
    AnimClip fly{.name = "5secfly", .length = 1.0f};
    fly.scale = {{0, {2, 2, 2}}, {0.3f, {3, 3, 3}}, {1.0f, {1.5f, 1.5f, 1.5f}}};
    a.AddClip(fly);
    return o;
}

GameObject& BuildArrow(GameObject* parent) {
    GameObject& o = GameObject::Create("arrow_ingredients", parent);
    AddSprite(o, "Sprites/cells/arrow_exit", {0.6f, 0.6f}, SortingLayer::Board, 2);
    return o;
}

}  // namespace

void RegisterBoardTemplates() {
    auto& e = engine::Engine::Get();
    e.RegisterTemplate("Prefabs/Square", [](GameObject* parent) -> GameObject& {
        GameObject& o = GameObject::Create("Square", parent);
        // Order -10 keeps the cell beneath the block layers at 0 and the exit arrow at 2, which
        // share the Board layer.
        AddSprite(o, "Sprites/cells/cell_light", {1.2f, 1.2f}, SortingLayer::Board, -10);
        o.AddComponent<Square>();
        return o;
    });
    e.RegisterTemplate("Prefabs/Item", BuildItem);
    e.RegisterTemplate("Prefabs/Block", [](GameObject* p) -> GameObject& {
        return BuildLayer(p, "Block(Clone)", "Sprites/cells/block_1", SortingLayer::Board, 0);
    });
    e.RegisterTemplate("Prefabs/WireBlock", [](GameObject* p) -> GameObject& {
        // A piece's sprite has order 1 in the Items layer, so the cage at 3 is drawn over it; the
        // crate and bramble use the same order and the stone uses 2.
        return BuildLayer(p, "WireBlock(Clone)", "Sprites/cells/cage", SortingLayer::Items, 3);
    });
    e.RegisterTemplate("Prefabs/SolidBlock", [](GameObject* p) -> GameObject& {
        return BuildLayer(p, "SolidBlock(Clone)", "Sprites/cells/crate", SortingLayer::Items, 3);
    });
    e.RegisterTemplate("Prefabs/UndestroyableBlock", [](GameObject* p) -> GameObject& {
        return BuildLayer(p, "UndestroyableBlock(Clone)", "Sprites/cells/stone", SortingLayer::Items, 2);
    });
    e.RegisterTemplate("Prefabs/ThrivingBlock", [](GameObject* p) -> GameObject& {
        return BuildLayer(p, "ThrivingBlock(Clone)", "Sprites/cells/bramble", SortingLayer::Items, 3);
    });
    e.RegisterTemplate("Prefabs/Effects/ItemExpl", BuildExplosion);
    e.RegisterTemplate("Prefabs/Effects/Firework", [](GameObject* p) -> GameObject& {
        return BuildBurstEffect(p, "Firework", "Sprites/effects/star_burst", 3.4f);
    });
    e.RegisterTemplate("Prefabs/Effects/Replace", [](GameObject* p) -> GameObject& {
        return BuildBurstEffect(p, "Replace", "Sprites/effects/ring", 1.4f);
    });
    e.RegisterTemplate("Prefabs/Effects/Stripes", BuildStripes);
    e.RegisterTemplate("Prefabs/arrow_ingredients", BuildArrow);
    e.RegisterTemplate("Prefabs/5sec", BuildTimeBonus);
}

}  // namespace game
