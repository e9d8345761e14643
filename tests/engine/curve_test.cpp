// Animation curves: cubic Hermite spans shaped by each key's slopes.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"

using engine::CurveKey;
using engine::SampleCurve;
using engine::Vec3;

namespace {

TEST(CurveTest, HermiteSpansFollowTheKeysSlopes) {
    const std::vector<CurveKey> flat = {{0, {0, 0, 0}}, {1, {1, 0, 0}}};
    // Slope 1 at both ends of a span of 1 s from 0 to 1 is the straight line.
    const std::vector<CurveKey> straight = {{0, {0, 0, 0}, {}, {1, 0, 0}}, {1, {1, 0, 0}, {1, 0, 0}, {}}};
    // A span of 2 s: slopes are per second, so they scale with the span.
    const std::vector<CurveKey> longSpan = {{1, {0, 0, 0}, {}, {0.5f, 0, 0}}, {3, {1, 0, 0}, {0.5f, 0, 0}, {}}};
    // Three keys: the middle key is passed through with its own slope on each side.
    const std::vector<CurveKey> three = {{0, {0, 0, 0}}, {1, {2, 0, 0}}, {2, {0, 0, 0}}};
    struct Case {
        const char* what;
        const std::vector<CurveKey>* keys;
        float time, x;
    } cases[] = {
        {"flat keys: starts at the first key", &flat, 0, 0},
        {"flat keys: slow out of the first key", &flat, 0.25f, 0.15625f},
        {"flat keys: halfway at half time", &flat, 0.5f, 0.5f},
        {"flat keys: slow into the last key", &flat, 0.75f, 0.84375f},
        {"flat keys: held after the last key", &flat, 2, 1},
        {"flat keys: held before the first key", &flat, -1, 0},
        {"slopes of the line give the line", &straight, 0.25f, 0.25f},
        {"slopes of the line give the line, later", &straight, 0.8f, 0.8f},
        {"slopes scale with a longer span", &longSpan, 1.5f, 0.25f},
        {"slopes scale with a longer span, middle", &longSpan, 2, 0.5f},
        {"a middle key is reached exactly", &three, 1, 2},
        {"and the curve leaves it as it came", &three, 1.5f, 1},
        {"symmetric about the middle key", &three, 0.5f, 1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SampleCurve(*c.keys, c.time).x, c.x, 1e-5) << c.what << " at " << c.time << " s";
    }
    EXPECT_EQ(SampleCurve({}, 1).x, 0) << "no keys, no motion";
    const std::vector<CurveKey> jump = {{0, {0, 0, 0}}, {0, {5, 0, 0}}, {1, {5, 0, 0}}};
    EXPECT_NEAR(SampleCurve(jump, 0.5f).x, 5, 1e-5) << "two keys at one time jump";
}

}  // namespace
