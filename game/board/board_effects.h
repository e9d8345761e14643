#pragma once
// The small components behind the board's looks: the board's entry slide event, the pooled
// piece explosion, particle bursts, the stripe beam and the layer that flies off a cell.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

class Board;
class Item;

// On GameField: the end of the entry slide puts the pieces in their cells (play starts on the
// rules' clock at the same moment).
class GameFieldAnim : public engine::Component {
public:
    Board* board = nullptr;  // whose entry slide this is
    void EndAnimGamField();
};

// On each pooled explosion: the piece it is shown for; the end of its animation completes
// that piece's destruction.
class ItemAnimEvents : public engine::Component {
public:
    engine::Ref<Item> item;
    void SetAnimationDestroyingFinished();
};

// Particles thrown out from the object's centre, tinted, falling with a little gravity and
// fading. Restart() replays it (pooled explosions reuse theirs).
class ParticleBurst : public engine::Component {
public:
    engine::Color tint = engine::Color::White();
    float speed = 3.5f;
    float lifetime = 0.55f;
    float gravity = 6;
    void Restart(engine::Color color);
    void Hide();
    // Burnt out: its Update does nothing until the next Restart.
    bool Done() const { return age_ > lifetime; }
    // The sparks only fly on until the frame that puts them out.
    int QuietFrames(int frames, float dt, float unscaledDt) const override;
    void SkipFrames(int frames, float dt, float unscaledDt) override;

protected:
    void Update() override;

private:
    struct Particle {
        engine::Ref<engine::GameObject> object;
        engine::Vec2 velocity;
    };
    std::vector<Particle> particles_;
    float age_ = 1e9f;
    void EnsureParticles();
    void Place();
};

// A thrown layer: moves under gravity and spins until it is destroyed.
class FlyingLayer : public engine::Component {
public:
    // A one-frame push of `force` on a body of mass 1.
    void Push(engine::Vec2 force) { velocity_ = force * 0.02f; }
    int QuietFrames(int frames, float, float) const override { return frames; }
    void SkipFrames(int frames, float dt, float) override {
        for (int k = 0; k < frames; ++k) Fly(dt);
    }

protected:
    void Update() override;

private:
    void Fly(float dt);
    engine::Vec2 velocity_;
};

// The piece colours for effects, by colour index (0 red apple ... 5 blue plum).
engine::Color PieceColor(int color);
// A few turf flakes flying off a removed block layer.
void SpawnLayerFlakes(engine::GameObject& layer, engine::Vec3 worldPosition);
// Registers every board template ("Prefabs/Square", "Prefabs/Item", the layers, obstacles,
// effects and the ingredient exit arrow). Safe to call again.
void RegisterBoardTemplates();

}  // namespace game
