// The map camera's clamp, drag and glide, the Catmull-Rom segment, and the avatar's walks.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/map/map_camera.h"
#include "game/map/path.h"
#include "game/map/spline_curve.h"
#include "game/map/waypoints_mover.h"
#include "tests/support/engine_fixture.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::MapBounds;
using game::MapCamera;

namespace {

using K = engine::PlatformEvent::Kind;

// Touches are queued on the test platform one event to a frame, so that press, move and release
// are each handled on a frame of their own. The tests then read the camera's transform, which is
// what MapCamera moves.
class MapCameraTest : public EngineTest {
protected:
    // Orthographic size 5: the view is 10 high and 5.625 wide.
    MapCamera& Make(MapBounds bounds) {
        GameObject& o = GameObject::Create("Main Camera");
        o.SetTag("MainCamera");
        o.transform.localPosition = {0, 0, -10};
        camera = &o.AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        MapCamera& mc = o.AddComponent<MapCamera>();
        mc.Camera = camera;
        mc.Bounds = bounds;
        return mc;
    }
    Vec3 At() const { return camera->transform().position(); }
    engine::Camera* camera = nullptr;
};

TEST_F(MapCameraTest, ApplyBoundsKeepsTheViewInsideOrPinsItsTopRight) {
    struct Case {
        MapBounds bounds;
        Vec2 asked, expected;
    };
    const float w = 10.0f * 720 / 1280;
    // Bounds are a centre and a size, and the answer is where the camera's centre may be. In the
    // second case the right bound is 20 / 2 = 10, less half the view's width 2.8125, so x stops at
    // 7.1875; the bottom bound is -20, plus 5, so y stops at -15. In the last case the view sticks
    // out to the left and below: x is 1 - 2.8125 = -1.8125 and y is 2 - 5 = -3.
    const std::vector<Case> cases = {
        {{{0, 0}, {20, 40}}, {1, 2}, {1, 2}},                  // inside: unchanged
        {{{0, 0}, {20, 40}}, {100, -100}, {10 - w / 2, -15}},  // clamped to the far corner
        {{{3, 4}, {w, 10}}, {-50, 50}, {3, 4}},                // as large as the view: cannot move
        {{{0, 0}, {2, 4}}, {-7, -7}, {1 - w / 2, 2 - 5}},      // smaller: top and right edges on the bounds
    };
    MapCamera& mc = Make({});
    for (const Case& c : cases) {
        mc.Bounds = c.bounds;
        Vec2 got = mc.ApplyBounds(c.asked);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f);
    }
    // The position has two coordinates, so the depth the camera was created with has to survive
    // the call.
    mc.SetPosition({100, 100});
    EXPECT_EQ(At().z, -10);
}

TEST_F(MapCameraTest, OneFingerDragKeepsTheMapUnderTheFinger) {
    Make({{0, 0}, {100, 100}});
    platform.Queue({K::TouchDown, 1, {300, 600}});
    eng().RunFrame();
    platform.Queue({K::TouchMove, 1, {400, 600}});
    eng().RunFrame();
    // The camera goes against the finger: 1280 pixels show 10 units, so 100 pixels to the right
    // move it 100 / 128 = 0.78125 units to the left. The bounds are far enough away not to clamp
    // that.
    EXPECT_NEAR(At().x, -100 / camera->PixelsPerUnit(), 1e-4f);
    EXPECT_NEAR(At().y, 0, 1e-4f);
}

TEST_F(MapCameraTest, DragStartingOnAWidgetDoesNotMoveTheCamera) {
    Make({{0, 0}, {100, 100}});
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    GameObject& button = GameObject::Create("Button", &canvas);
    // The press at (360, 640) lands on this image. Where the touch began decides: the same 100
    // pixels to the right drag the map in the test above, yet here the camera stays exactly where
    // it was.
    button.AddComponent<engine::Image>().size = {400, 400};
    platform.Queue({K::TouchDown, 1, {360, 640}});
    eng().RunFrame();
    platform.Queue({K::TouchMove, 1, {460, 640}});
    eng().RunFrame();
    EXPECT_EQ(At(), Vec3(0, 0, -10));
}

TEST_F(MapCameraTest, GlideDecaysEachFrameAndStopsAtTheBounds) {
    // The bounds are just as wide as the view, which holds x still, and so high that the clamp
    // cannot disturb the glide being measured.
    MapCamera& mc = Make({{0, 0}, {5.625f, 1000}});
    platform.Queue({K::TouchDown, 1, {360, 600}});
    eng().RunFrame();
    platform.Queue({K::TouchMove, 1, {360, 630}});  // 30 pixels down: the map follows, the camera goes up
    eng().RunFrame();
    platform.Queue({K::TouchUp, 1, {360, 630}});
    eng().RunFrame();
    ASSERT_FALSE(mc.touched);
    // At 60 frames a second each frame keeps 5/6 of deltaV: -30 becomes -25, then -20.83. The step
    // uses the value after the decay, so the first gliding frame lifts the camera by 25 / 30 =
    // 0.833 units.
    const float decay = 1 - 10.0f / 60.0f;
    float expected = -30;  // the release frame still has its touch: no glide yet
    EXPECT_NEAR(mc.deltaV.y, expected, 1e-3f);
    float y = At().y;
    for (int frame = 0; frame < 5; ++frame) {
        eng().RunFrame();
        expected *= decay;
        EXPECT_NEAR(mc.deltaV.y, expected, 1e-3f);
        EXPECT_NEAR(At().y - y, -expected / 30, 1e-3f);  // deltaV / 30 a frame, not scaled by frame time
        y = At().y;
    }

    // A view 10 high in bounds 10.5 high leaves the centre 0.25 either way. The finger goes 300
    // pixels up, which asks for 300 / 128 = 2.34 units down, and the glide after the release
    // pushes the same way.
    mc.Bounds = {{0, 0}, {5.625f, 10.5f}};
    platform.Queue({K::TouchDown, 1, {360, 600}});
    eng().RunFrame();
    platform.Queue({K::TouchMove, 1, {360, 300}});
    eng().RunFrame();
    platform.Queue({K::TouchUp, 1, {360, 300}});
    eng().RunFrames(30);
    EXPECT_NEAR(At().y, -0.25f, 1e-4f);  // the bottom edge of the view on the bounds' bottom
}

TEST_F(MapCameraTest, CancelledTouchLeavesTouchedSoNothingGlides) {
    MapCamera& mc = Make({{0, 0}, {100, 100}});
    platform.Queue({K::TouchDown, 1, {360, 600}});
    eng().RunFrame();
    platform.Queue({K::TouchMove, 1, {360, 660}});
    eng().RunFrame();
    // The move of 60 pixels would turn into a glide once touched is false. Setting the flag by
    // hand gives the state after a cancelled touch, and while it is set the camera must stay put.
    mc.touched = true;  // a system cancel delivers no end phase
    Vec3 before = At();
    eng().RunFrames(3);
    EXPECT_EQ(At(), before);
}

// A Catmull-Rom segment takes its tangent at a joint from the neighbours on both sides, here (p[3]
// - p[1]) / 2 = (1.5, -0.5) at p[2]. Two segments sharing three of their four points therefore
// meet without a kink.
TEST(SplineCurveTest, SegmentRunsFromSecondToThirdPointAndJoinsSmoothly) {
    const Vec2 p[5] = {{0, 0}, {1, 2}, {3, 3}, {4, 1}, {6, 0}};
    EXPECT_EQ(game::SplineCurve::GetPoint(p[0], p[1], p[2], p[3], 0), p[1]);
    Vec2 end = game::SplineCurve::GetPoint(p[0], p[1], p[2], p[3], 1);
    EXPECT_NEAR(end.x, p[2].x, 1e-5f);
    EXPECT_NEAR(end.y, p[2].y, 1e-5f);
    // The next segment starts where this one ends, with the same tangent.
    const float h = 1e-3f;
    // Both tangents are one-sided differences over h, one before the joint and one after it. They
    // differ by an amount that shrinks with h, hence the wider tolerance of 0.01.
    Vec2 outOfFirst = (game::SplineCurve::GetPoint(p[0], p[1], p[2], p[3], 1) -
                       game::SplineCurve::GetPoint(p[0], p[1], p[2], p[3], 1 - h)) *
                      (1 / h);
    Vec2 intoSecond = (game::SplineCurve::GetPoint(p[1], p[2], p[3], p[4], h) -
                       game::SplineCurve::GetPoint(p[1], p[2], p[3], p[4], 0)) *
                      (1 / h);
    EXPECT_NEAR(outOfFirst.x, intoSecond.x, 1e-2f);
    EXPECT_NEAR(outOfFirst.y, intoSecond.y, 1e-2f);
    game::SplineCurve curve;
    curve.ApplyPoints(p[0], p[1], p[2], p[3]);
    EXPECT_EQ(curve.GetPoint(0.5f), game::SplineCurve::GetPoint(p[0], p[1], p[2], p[3], 0.5f));
}

class WalkTest : public EngineTest {
protected:
    // Waypoints 0..count-1 along x, 1 apart (waypoint 3 has depth 2 to show depth is taken).
    void Make(int count, bool curved) {
        // A second call in one test builds another path and avatar and points path and mover at
        // them, so W and At then speak of the new pair.
        GameObject& pathObject = GameObject::Create("Path");
        path = &pathObject.AddComponent<game::Path>();
        path->IsCurved = curved;
        for (int i = 0; i < count; ++i) {
            GameObject& wp = GameObject::Create("W" + std::to_string(i), &pathObject);
            wp.transform.localPosition = {static_cast<float>(i), static_cast<float>(i % 2) * 0.5f,
                                          i == 3 ? 2.0f : 0.0f};
            path->Waypoints.push_back(&wp.transform);
        }
        GameObject& avatar = GameObject::Create("Avatar");
        mover = &avatar.AddComponent<game::WaypointsMover>();
        mover->path = path;
        mover->Speed = 3;
        eng().RunFrame();
    }
    engine::Transform* W(int i) { return path->Waypoints[static_cast<size_t>(i)]; }
    Vec3 At() { return mover->transform().position(); }
    game::Path* path = nullptr;
    game::WaypointsMover* mover = nullptr;
};

TEST_F(WalkTest, StraightWalkVisitsEachWaypointAndArrivesOnce) {
    Make(7, false);
    int arrivals = 0;
    mover->Move(W(2), W(5), [&] { ++arrivals; });
    std::vector<int> visited;
    while (mover->IsRunning() && visited.size() < 1000) {
        eng().RunFrame();
        for (int i = 0; i < 7; ++i) {
            // Exact equality, depth included, works because a straight walk sets the avatar onto
            // each waypoint before going on. Waypoint 2 is not in the list, since the first look
            // comes after a frame, when the avatar has left it.
            if (At() == W(i)->position() && (visited.empty() || visited.back() != i)) visited.push_back(i);
        }
    }
    EXPECT_EQ(visited, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(At(), W(5)->position());
    EXPECT_EQ(arrivals, 1);
    eng().RunFrames(10);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(WalkTest, ASecondMoveDuringAWalkIsIgnoredAndAWalkToItselfEndsAtOnce) {
    Make(7, false);
    std::vector<int> arrived;
    mover->Move(W(0), W(3), [&] { arrived.push_back(3); });
    eng().RunFrames(3);
    // Nothing of this call is kept for later: the avatar still ends on waypoint 3, and this
    // callback never runs.
    mover->Move(W(6), W(1), [&] { arrived.push_back(1); });
    EXPECT_TRUE(eng().RunUntil([&] { return !mover->IsRunning(); }, 10));
    EXPECT_EQ(arrived, std::vector<int>{3});
    EXPECT_EQ(At(), W(3)->position());

    // With start and end the same, the callback runs inside Move, before any frame; a caller must
    // be ready for that.
    mover->Move(W(4), W(4), [&] { arrived.push_back(4); });
    EXPECT_EQ(arrived, (std::vector<int>{3, 4}));
    EXPECT_FALSE(mover->IsRunning());
}

TEST_F(WalkTest, CurvedWalkBackwardsClampsControlPointsAtThePathEnd) {
    Make(7, true);
    mover->Move(W(5), W(2), nullptr);
    auto xs = [&] {
        std::vector<float> r;
        for (Vec2 p : mover->Curve().Points()) r.push_back(p.x);
        return r;
    };
    // The points follow the walk, not the numbering: the waypoint behind the start, the start, the
    // next one and the one after it. They are read before any frame, so this is the segment from 5
    // to 4.
    EXPECT_EQ(xs(), (std::vector<float>{6, 5, 4, 3}));
    EXPECT_TRUE(eng().RunUntil([&] { return !mover->IsRunning(); }, 10));

    Make(6, true);  // waypoint 6 missing: the end waypoint stands in
    mover->Move(W(5), W(2), nullptr);
    EXPECT_EQ(xs(), (std::vector<float>{5, 5, 4, 3}));
}

TEST_F(WalkTest, CurvedWalkStopsOnTheLastCurvePointNotOnTheWaypoint) {
    Make(7, true);
    bool arrived = false;
    mover->Move(W(0), W(2), [&] { arrived = true; });
    // Holds the position before the frame that reports the arrival. At speed 3 a frame covers
    // about 0.05 units, so the last curve point lies within the 0.1 allowed around waypoint 2.
    Vec3 last = At();
    while (!arrived) {
        last = At();
        eng().RunFrame();
    }
    EXPECT_EQ(At(), last);  // the arrival frame does not move
    EXPECT_NE(At(), W(2)->position());
    EXPECT_NEAR(At().x, 2, 0.1f);
}

TEST_F(WalkTest, EachSegmentLastsItsLengthOverTheSpeed) {
    Make(7, true);
    mover->Speed = 1;
    // Waypoints wiggle in y, so each chord is sqrt(1 + 0.25) long (depth does not count).
    auto secondsFor = [&](int from, int to) {
        mover->Move(W(from), W(to), nullptr);
        int frames = 0;
        while (mover->IsRunning()) {
            eng().RunFrame();
            ++frames;
        }
        return frames / 60.0;
    };
    const double segment = std::sqrt(1.25);
    // One segment takes 1.118 s, about 67 frames, and may be off by the frames at its ends.
    EXPECT_NEAR(secondsFor(0, 1), segment, 2.0 / 60);
    // The allowance grows with the number of segments, as each can round to a whole frame. This
    // walk passes waypoint 3: if depth counted, the two chords beside it would be sqrt(5.25) =
    // 2.29 long and the walk would take 6.8 s instead of 4.47 s.
    EXPECT_NEAR(secondsFor(1, 5), 4 * segment, 5.0 / 60);
}

}  // namespace
