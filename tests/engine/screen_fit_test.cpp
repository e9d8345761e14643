// The canvas on real screens of every shape: where it sits, what is visible around it, the safe
// area, and the mirrored tiles that carry a backdrop to every edge.
#include "engine/render/screen_fit.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct ShapeCase {
    const char* name;
    int width, height;
    CanvasRect visible;
};

const ShapeCase kShapes[] = {
    {"9:16 phone", 1080, 1920, {0, 0, 720, 1280}},
    {"20:9 phone", 1080, 2400, {0, -160, 720, 1440}},
    {"21:9 phone", 1080, 2520, {0, -200, 720, 1480}},
    {"3:4 tablet", 1536, 2048, {-120, 0, 840, 1280}},
    {"landscape window", 1280, 720, {-777.7778f, 0, 1497.7778f, 1280}},
};

void ExpectRect(const CanvasRect& actual, const CanvasRect& expected) {
    EXPECT_NEAR(actual.left, expected.left, 0.01f);
    EXPECT_NEAR(actual.top, expected.top, 0.01f);
    EXPECT_NEAR(actual.right, expected.right, 0.01f);
    EXPECT_NEAR(actual.bottom, expected.bottom, 0.01f);
}

TEST(ScreenFitTest, TheWholeCanvasShowsAndTheScreenAroundItIsVisibleToo) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        const ScreenFit fit = ScreenFit::Of(c.width, c.height);
        ExpectRect(fit.Visible(), c.visible);
        ExpectRect(fit.Safe(), c.visible);
        // Output and canvas pixels map both ways through the same fit.
        for (Vec2 p : {Vec2{0, 0}, Vec2{360, 640}, Vec2{720, 1280}, Vec2{c.visible.left, c.visible.bottom}}) {
            const Vec2 back = fit.ToCanvas(fit.ToOutput(p));
            EXPECT_NEAR(back.x, p.x, 0.01f);
            EXPECT_NEAR(back.y, p.y, 0.01f);
        }
    }
}

TEST(ScreenFitTest, SafeInsetsAreTakenInOutputPixelsAndNeverTurnTheAreaInsideOut) {
    // A 20:9 phone at 1.5 output pixels per canvas pixel with a notch and a gesture bar.
    ScreenFit fit = ScreenFit::Of(1080, 2400, {30, 135, 0, 90});
    ExpectRect(fit.Safe(), {20, -70, 720, 1380});
    fit = ScreenFit::Of(720, 1280, {0, 2000, 0, 2000});
    EXPECT_GE(fit.Safe().bottom, fit.Safe().top);
}

TEST(ScreenFitTest, CoverTilesReachEveryEdgeMirroredInTurn) {
    std::vector<CoverTile> tiles;
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        const CanvasRect screen = c.visible;
        CoverTiles({360, 640}, {720, 1280}, screen, 1, tiles);
        ASSERT_FALSE(tiles.empty());
        EXPECT_FALSE(tiles[0].mirrored);
        // Every point of the screen lies on a tile; the art is never squeezed.
        for (float x = screen.left; x <= screen.right; x += screen.Width() / 16) {
            for (float y = screen.top; y <= screen.bottom; y += screen.Height() / 16) {
                bool covered = false;
                for (const CoverTile& t : tiles) {
                    covered |= std::abs(x - t.center.x) <= t.size.x / 2 && std::abs(y - t.center.y) <= t.size.y / 2;
                }
                EXPECT_TRUE(covered) << x << ", " << y;
            }
        }
        for (const CoverTile& t : tiles) EXPECT_GE(t.size.y / 1280, (t.size.x - 2) / 720 - 1e-4f);
        // Neighbours of the centre copy are its mirror image, so the seams match.
        for (size_t k = 1; k < tiles.size(); ++k) {
            const float step = tiles[0].size.x - 2;
            const int index = static_cast<int>(std::lround(std::abs(tiles[k].center.x - 360) / step));
            EXPECT_EQ(tiles[k].mirrored, index % 2 == 1);
        }
    }
}

}  // namespace
}  // namespace engine
