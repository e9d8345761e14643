// Touches that arrive together in one long frame (a hitch: loading, a slow disk, the window
// being dragged) still make the swap or the tap they were.
#include "engine/render/camera.h"
#include "game/core/boost_icon.h"
#include "tests/game/targets_fixture.h"

using Kind = engine::PlatformEvent::Kind;

class HitchTest : public LevelInPlay {
protected:
    engine::Vec2 CellPixel(int col, int row) {
        return engine::Camera::main()->WorldToScreenPoint(lm().GetSquare(col, row)->WorldPosition());
    }
    void Queue(Kind kind, engine::Vec2 at) {
        engine::PlatformEvent e;
        e.kind = kind;
        e.position = at;
        platform.Queue(e);
    }
    float PixelsPerUnit() { return engine::Camera::main()->PixelsPerUnit(); }
};

TEST_F(HitchTest, ADragWhollyInsideOneLongFrameStillSwaps) {
    // Short of the next cell's centre and past it: the press must be read where it began, and
    // the drag before its release.
    for (float units : {0.4f, 1.2f}) {
        SCOPED_TRACE(units);
        Play(Level(0, 0, 10));
        game::Item* piece = Piece(1, 1);
        const engine::Vec2 at = CellPixel(1, 1);
        const engine::Vec2 to{at.x + units * PixelsPerUnit(), at.y};
        Queue(Kind::PointerDown, at);
        Queue(Kind::PointerMove, to);
        Queue(Kind::PointerUp, to);
        engine::Engine::Get().RunFrame(0.5);
        RunSeconds(1);
        EXPECT_EQ(Played("wrongMatch"), 1) << "the swap was tried (and came back: no run)";
        EXPECT_EQ(Piece(1, 1), piece);
        EXPECT_FALSE(game::LevelManager::DragBlocked);
        lm().SetGameStatus(game::GameState::Map);
    }
}

TEST_F(HitchTest, ATapWhollyInsideOneLongFrameStillFiresTheArmedBoost) {
    Play(Level(0, 0, 10));
    store().SetInt("Bomb", 1);
    for (auto& icon : lm().InGameBoosts) {
        if (icon && icon->type == game::BoostType::Bomb) lm().SetActivatedBoost(icon.get());
    }
    ASSERT_EQ(lm().ActivatedBoost()->type, game::BoostType::Bomb);
    Queue(Kind::PointerDown, CellPixel(2, 2));
    Queue(Kind::PointerUp, CellPixel(2, 2));
    engine::Engine::Get().RunFrame(0.5);
    EXPECT_TRUE(game::LevelManager::DragBlocked) << "the bomb went off on the tapped piece";
    EXPECT_EQ(lm().ActivatedBoost()->type, game::BoostType::None);
    RunSeconds(0.1);
    EXPECT_EQ(lm().ActivatedBoost()->type, game::BoostType::None);
}
