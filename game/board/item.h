#pragma once
// Item: one piece on the board, plain, special or ingredient, as the rules made it. It lives in
// exactly one cell, falls into it, breathes while idle, may change kind, and ends through
// DestroyItem (its explosion) or SmoothDestroyCor (the quiet removal of a reshuffle). What it
// does to the board is the rules' to decide; the piece only shows it.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/striped_sprites.h"
#include "game/rules/piece_types.h"

namespace game {

class Square;
class Board;

class Item : public engine::Component {
public:
    // Sprites by colour index (set by the item template).
    std::vector<std::string> items;
    std::vector<StripedItem> stripedItems;
    std::vector<std::string> packageItems;
    std::vector<std::string> bombItems;
    std::vector<std::string> ingredientItems;
    engine::SpriteRenderer* sprRenderer = nullptr;

    Board* board = nullptr;  // the board the piece was made for
    int rulesId = 0;         // the rules' name for it
    Square* square = nullptr;
    bool dragThis = false;
    engine::Vec3 mousePos;
    engine::Vec3 deltaPos;
    engine::Vec3 switchDirection;
    Square* neighborSquare = nullptr;
    engine::Ref<Item> switchItem;
    bool falling = false;
    ItemsTypes nextType = ItemsTypes::NONE;
    ItemsTypes currentType = ItemsTypes::NONE;
    ItemsTypes debugType = ItemsTypes::NONE;
    int COLORView = 0;
    int COLOR = 0;
    engine::Animator* anim = nullptr;
    bool destroying = false;
    bool appeared = false;
    bool animationFinished = false;
    bool justCreatedItem = false;
    float xScale = 1, yScale = 1;

    int color() const { return COLOR; }
    void color(int c) { COLOR = c; }
    ItemsTypes NextType() const { return nextType; }
    void NextType(ItemsTypes t) { nextType = t; }

    // [SECTION] looks, kind and motion (item.cpp)
    // The first activation as the rules made the piece: its colour (an ingredient's is
    // 1000 + its kind), its kind and the five-second bonus it may carry.
    void Create(int color, ItemsTypes kind, bool timeBonus);
    void SetColor(int col);
    // The piece takes the kind and colour the rules gave it, with the appear animation for a
    // special kind (a plain recolour just shows its sprite).
    void ChangeType(int color, ItemsTypes kind);
    void SetAppeared();
    void StartIdleAnim();
    engine::Routine FallingCor(Square* target, bool animate);
    void StartFallRoutine(Square* target, bool animate);
    // Takes its place in `target`, which takes it (the cell it left lets it go).
    void MoveToSquare(Square* target);
    Item* GetLeftItem() const;
    Item* GetTopItem() const;
    void PlayDestroyAnimation(const std::string& anim_name);
    void SmoothDestroy();
    void GenRandomSprite();
    engine::Vec3 GetDeltaPositionFromSquare(Square* sq, engine::Vec3 delta) const;
    // Shows the sprite of the current (or given) kind and colour.
    void ShowSprite(ItemsTypes kind);
    // The cell's position moved `depth` towards the viewer, in world space.
    static engine::Vec3 CellPosition(const Square* sq, float depth = 0.2f);

    // [SECTION] swap (item_swap.cpp)
    // The drag's direction; past a tenth of a cell it becomes the swap, handed to the board.
    void SwitchDirection(engine::Vec3 delta);
    void ResetDrag();
    // The exchange with `other` (0.2 s), and with `back` the slide back after it.
    void Exchange(Item& other, bool back);

    // [SECTION] destruction (item_destroy.cpp)
    // The piece leaves the board as the rules destroyed it: its explosion or its kind's
    // animation, the bonus flying off, and the object gone when the animation ends.
    void DestroyItem(bool showScore = false, const std::string& anim_name = "", bool explEffect = false);
    void SetAnimationDestroyingFinished() { animationFinished = true; }
    engine::Routine SmoothDestroyCor();
    // Left its cell in a reshuffle and is fading out; no longer part of the board.
    bool IsVanishing() const { return vanishing_; }

    // The breathing runs once per fixed step; a fast-forward that jumps over frames catches
    // up on the steps it jumped.
    void SkipFrames(int frames, float dt, float unscaledDt) override;

protected:
    void Update() override;
    void FixedUpdate() override;
    // A piece switched off stops breathing for good, as a routine of it would end.
    void OnDisable() override { breathing_ = false; }
    // Leaves the hint's move, so nobody reading AI::THIS holds a destroyed piece.
    void OnDestroy() override;

private:
    engine::Routine ChangeTypeCor(int color, ItemsTypes kind);
    void Breathe();
    engine::Routine DestroyCor(bool explEffect);
    engine::Routine ExchangeCor(engine::Ref<Item> other, bool back);
    void OnAnimEvent(const std::string& name);
    engine::RoutineHandle fallRoutine_;
    bool idleStarted_ = false;
    bool vanishing_ = false;
    // The breathing: scale swings between high and low by speed per second.
    bool breathing_ = false;
    bool shrinking_ = true;
    float breathHigh_ = 0, breathLow_ = 0, breathSpeed_ = 0;
    int64_t breathStep_ = 0;  // the last fixed step breathed
};

}  // namespace game
