#pragma once
// Item: one piece on the board, plain, special or ingredient. It lives in exactly one cell,
// falls into it, breathes while idle, may change kind, and ends through DestroyItem (with its
// effects and chain reactions) or SmoothDestroyCor (the quiet removal of a reshuffle).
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
    bool boost = false;
    engine::Vec2 moveDirection;

    int color() const { return COLOR; }
    void color(int c) { COLOR = c; }
    ItemsTypes NextType() const { return nextType; }
    void NextType(ItemsTypes t) { nextType = t; }

    // [SECTION] colour, kind and motion (item.cpp)
    // The first activation: colour (or ingredient), the pending special kind, the time bonus.
    // Square::GenItem calls it as soon as the piece is linked to its cell.
    void Create();
    // Picks a colour that makes no run with the left, right and lower neighbours when one is
    // free, may spawn an ingredient, and starts the fall into the cell.
    void GenColor(int exceptColor = -1, bool onlyNONEType = false);
    void SetColor(int col);
    void ChangeType();
    void SetAppeared();
    void StartIdleAnim();
    void StartFalling();
    engine::Routine FallingCor(Square* target, bool animate);
    void StartFallRoutine(Square* target, bool animate);
    void CheckNeedToFall(Square* target);
    // The diagonal slide into a free cell below-right, then below-left; true when it moved.
    bool GetNearEmptySquares();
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
    void SwitchDirection(engine::Vec3 delta);
    engine::Routine Switching();
    void ResetDrag();
    void SetStrippedExtra(engine::Vec3 dir);

    // [SECTION] destruction and specials (item_destroy.cpp)
    void DestroyItem(bool showScore = false, const std::string& anim_name = "", bool explEffect = false);
    void DestroyHorizontal();
    void DestroyVertical();
    void DestroyPackage();
    void DestroyColor(int p);
    void CheckChocoBomb(Item* item1, Item* item2);
    void CheckPackageAndPackage(Item* item1, Item* item2);
    void CheckPackageAndStripped(Item* item1, Item* item2);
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
    engine::Routine ChangeTypeCor();
    void Breathe();
    engine::Routine DestroyCor(bool showScore, bool explEffect);
    engine::Routine AnimateExchange(Item* other, engine::Vec3 myFrom, engine::Vec3 myTo, engine::Vec3 otherFrom,
                                    engine::Vec3 otherTo);
    void OnAnimEvent(const std::string& name);
    bool idleStarted_ = false;
    bool vanishing_ = false;
    // The breathing: scale swings between high and low by speed per second.
    bool breathing_ = false;
    bool shrinking_ = true;
    float breathHigh_ = 0, breathLow_ = 0, breathSpeed_ = 0;
    int64_t breathStep_ = 0;  // the last fixed step breathed
};

}  // namespace game
