/*
 * Checks a curve of timed keys on two sides: the value it returns between and outside its keys,
 * and how it stores keys as they arrive. The first test compares fixed curves with hand-worked
 * values. The second grows one curve key by key, so its later expectations rest on the keys added
 * before them.
 */
#include "platform/tween/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>

using hh::AnimationCurve;
using hh::Keyframe;

TEST(AnimationCurve, EvaluatesHermiteSegmentsAndHoldsTheEnds) {
    // The shake's damper: full at the start, a third at 90 %, nothing at the end.
    const AnimationCurve damper{{0.0f, 1.0f, 0.0f, 0.0f}, {0.9f, 0.33f, -2.0f, -2.0f}, {1.0f, 0.0f, -5.65f, -5.65f}};
    const AnimationCurve ease{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    // Tangents are slopes per unit of time, so over this segment of length 2 they must be scaled
    // by 2. At t = 0.5 that gives 0.5; unscaled slopes would give 0.40625.
    const AnimationCurve line{{0.0f, 0.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 1.0f, 1.0f}};
    struct Case {
        const AnimationCurve* curve;
        float t, expected;
    };
    const Case cases[] = {
        {&damper, 0.0f, 1.0f}, {&damper, 0.9f, 0.33f}, {&damper, 1.0f, 0.0f},    {&damper, -1.0f, 1.0f},
        {&damper, 5.0f, 0.0f}, {&ease, 0.5f, 0.5f},    {&ease, 0.25f, 0.15625f},  // 3t^2 - 2t^3
        {&line, 0.5f, 0.5f},   {&line, 1.5f, 1.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5f) << c.t;
    // Between the first two keys the damper falls steadily.
    float previous = damper.Evaluate(0.0f);
    for (float t = 0.05f; t <= 1.0f; t += 0.05f) {
        float value = damper.Evaluate(t);
        EXPECT_LT(value, previous) << t;
        previous = value;
    }
}

TEST(AnimationCurve, KeysAreKeptInTimeOrder) {
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(0.3f), 0.0f);
    curve.AddKey({2.0f, 4.0f, 0.0f, 0.0f});
    EXPECT_EQ(curve.Evaluate(-3.0f), 4.0f);
    EXPECT_EQ(curve.Evaluate(9.0f), 4.0f);
    curve.AddKey({0.0f, 0.0f, 0.0f, 0.0f});
    curve.AddKey({1.0f, 8.0f, 0.0f, 0.0f});
    curve.AddKey({1.0f, 1.0f, 0.0f, 0.0f});  // replaces the key at 1
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[0].time, 0.0f);
    EXPECT_EQ(curve.Keys()[2].time, 2.0f);
    EXPECT_NEAR(curve.Evaluate(1.0f), 1.0f, 1e-6f);
    // Halfway between the flat keys (1, 1) and (2, 4) the value is 2.5; a surviving key (1, 8)
    // would give 6.
    EXPECT_NEAR(curve.Evaluate(1.5f), 2.5f, 1e-6f);
    AnimationCurve unsorted(std::vector<Keyframe>{{1.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}});
    EXPECT_NEAR(unsorted.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_EQ(unsorted.Evaluate(std::nanf("")), 0.0f);
}
