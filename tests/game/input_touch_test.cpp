// Touches on the board: where a drag starts, when it becomes a swap, what a locked board
// refuses, and the debug dump of the pieces.
#include <cstdio>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/board/board_dump.h"
#include "tests/game/targets_fixture.h"

using Kind = engine::PlatformEvent::Kind;

class TouchTest : public LevelInPlay {
protected:
    // Asks the camera for the position, so the touches land on the cell whatever the window size
    // or zoom.
    engine::Vec2 CellPixel(int col, int row) {
        return engine::Camera::main()->WorldToScreenPoint(lm().GetSquare(col, row)->WorldPosition());
    }
    // Runs a frame for each event, so a check between two calls sees the effect of the earlier
    // event alone.
    void Send(Kind kind, engine::Vec2 at) {
        engine::PlatformEvent e;
        e.kind = kind;
        e.position = at;
        platform.Queue(e);
        engine::Engine::Get().RunFrame();
    }
    float PixelsPerUnit() { return engine::Camera::main()->PixelsPerUnit(); }
};

TEST_F(TouchTest, ADragStartsOnThePieceAndSwapsOncePastTheThreshold) {
    Play(Level(0, 0, 10));
    game::Item* piece = Piece(1, 1);
    const engine::Vec2 at = CellPixel(1, 1);
    Send(Kind::PointerDown, at);
    ASSERT_TRUE(piece->dragThis);
    // Offsets are in world units and scaled to pixels. The threshold lies between the two moves:
    // 0.08 units do not start a swap, 0.3 units do.
    Send(Kind::PointerMove, {at.x + 0.08f * PixelsPerUnit(), at.y});
    EXPECT_FALSE(game::LevelManager::DragBlocked) << "0.08 units is still a tap";
    Send(Kind::PointerMove, {at.x + 0.3f * PixelsPerUnit(), at.y});
    EXPECT_TRUE(game::LevelManager::DragBlocked) << "the swap has started";
    Send(Kind::PointerUp, {at.x + 0.3f * PixelsPerUnit(), at.y});
    RunSeconds(1);
    EXPECT_EQ(Piece(1, 1), piece) << "no run: the pieces came back";
    EXPECT_EQ(Played("wrongMatch"), 1);
}

TEST_F(TouchTest, ALockedBoardTakesNoTouchButTheReleaseStillClearsTheDrag) {
    Play(Level(0, 0, 10));
    game::Item* piece = Piece(2, 2);
    int raised = 0;
    game::LevelManager::OnStartPlay.push_back([&] { ++raised; });
    // Locked by hand to stand for a busy board. The flag is static, so the end of the test has to
    // clear it again.
    game::LevelManager::DragBlocked = true;
    Send(Kind::PointerDown, CellPixel(2, 2));
    EXPECT_FALSE(piece->dragThis);
    EXPECT_EQ(raised, 1) << "the touch-down is still reported";
    // The refused touch picked nothing up, so a drag is faked here to give the release something
    // to clear.
    piece->dragThis = true;
    piece->switchDirection = {1, 0, 0};
    Send(Kind::PointerUp, CellPixel(2, 2));
    EXPECT_FALSE(piece->dragThis);
    EXPECT_EQ(piece->switchDirection, engine::Vec3());
    game::LevelManager::DragBlocked = false;
}

TEST_F(TouchTest, ACagedPieceIsNotPickedUp) {
    std::string level = Level(0, 0, 10);
    // Overwrites five characters, the first two cells of the first plain row, so only the corner
    // cell (0, 0) gets the cage digit 3.
    level.replace(level.find("10 10 10 10 10"), 5, "13 10");
    Play(level);
    Send(Kind::PointerDown, CellPixel(0, 0));
    EXPECT_FALSE(Piece(0, 0)->dragThis);
    Send(Kind::PointerUp, CellPixel(0, 0));
    // The free neighbour shows that the cage, not the touch itself, kept the first piece down.
    Send(Kind::PointerDown, CellPixel(1, 0));
    EXPECT_TRUE(Piece(1, 0)->dragThis);
}

TEST_F(TouchTest, TheDebugDumpWritesAndReadsThePieces) {
    Play(Level(0, 0, 10), {"0 1 2 3 4", "2 3h 4 0 1", "0 1 B 3 4", "2 3 4 1 0", "4 0 1 3 I1"});
    const std::string path = ::testing::TempDir() + "orchardia_debug_board.txt";
    ASSERT_TRUE(lm().WriteDebugBoard(path));
    // Both cells are changed after the dump was written, so the checks below pass only if the file
    // really restores them.
    game::SetPieceFromToken(lm().board, 0, 0, "5");
    game::SetPieceFromToken(lm().board, 2, 2, "2");
    ASSERT_TRUE(lm().ReadDebugBoard(path));
    EXPECT_EQ(game::PieceToken(lm().board, 0, 0), "0");
    EXPECT_EQ(game::PieceToken(lm().board, 2, 2), "B");
    EXPECT_EQ(game::PieceToken(lm().board, 1, 1), "3h");
    EXPECT_EQ(game::PieceToken(lm().board, 4, 4), "I1");

    std::ofstream(path) << "PIECES\n0 1 2 3 4\n2 3 4 0 X\n0 1 2 3 4\n2 3 4 1 0\n4 0 1 3 2\nEND\n";
    EXPECT_FALSE(lm().ReadDebugBoard(path));
    EXPECT_TRUE(engine::Log::Contains(path + ":3: 'X' is not a piece"));
    EXPECT_EQ(game::PieceToken(lm().board, 0, 0), "0") << "a bad dump changes nothing";
    std::ofstream(path) << "0 1 2 3 4\n";
    EXPECT_FALSE(lm().ReadDebugBoard(path));
    EXPECT_TRUE(engine::Log::Contains("1 rows of pieces, the board has 5"));
    // A row may start with the token of a cell without a piece; a comment is not a row.
    std::ofstream(path) << "# the board\n# 1 2 3 4\n2 3 4 0 1\n0 1 2 3 4\n2 3 4 1 0\n4 0 1 3 2\n";
    EXPECT_TRUE(lm().ReadDebugBoard(path));
    // This value comes from the row that starts with '#', which shows it was read as row 0.
    EXPECT_EQ(game::PieceToken(lm().board, 1, 0), "1");
    EXPECT_EQ(game::PieceToken(lm().board, 4, 4), "2");
    std::remove(path.c_str());
}
