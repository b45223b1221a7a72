/*
 * Checks the easing curves that map progress from 0 to 1 onto a value. One test compares chosen
 * points with known results, one checks the ends and inputs outside the range, and one uses the
 * symmetry within each curve family.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using hh::Ease;
using hh::EaseValue;

namespace {
constexpr float kTol = 1e-5f;

// Lets loops walk the enum by number; i must stay below kEaseCount.
Ease EaseAt(int i) { return static_cast<Ease>(i); }
}  // namespace

TEST(TweenEase, KeyValuesMatchTheCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // For instance InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and its mirror point at 0.75 is 1
    // - 0.125 = 0.875.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 0.2928932f},  {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InExpo, 0.5f, 0.03125f},    {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InBack, 0.5f, -0.0876975f},  // dips below the start
        {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots the end
        {Ease::OutElastic, 0.1f, 1.25f},   {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, kTol) << hh::EaseName(c.ease) << " at " << c.t;
}

TEST(TweenEase, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < hh::kEaseCount; ++i) {
        SCOPED_TRACE(hh::EaseName(EaseAt(i)));
        // The ends are compared exactly, so a formula that only comes close to 0 or 1 fails.
        EXPECT_EQ(EaseValue(EaseAt(i), 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(EaseAt(i), 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(EaseAt(i), -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(EaseAt(i), 1.5f), 1.0f);
        // Comparisons with NaN are false, so a plain range check can let it through; it must give
        // the start value.
        EXPECT_EQ(EaseValue(EaseAt(i), nan), 0.0f);
    }
}

TEST(TweenEase, InCurvesMirrorOutCurvesAndInOutCurvesArePointSymmetric) {
    // Each family is laid out In, Out, InOut after Linear.
    for (int in = static_cast<int>(Ease::InSine); in < hh::kEaseCount; in += 3) {
        const Ease inEase = EaseAt(in), outEase = EaseAt(in + 1), inOut = EaseAt(in + 2);
        SCOPED_TRACE(hh::EaseName(inEase));
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            // With the quadratic curves at 0.3, In gives 0.09 and Out at 0.7 gives 0.91, which is
            // 1 - 0.09. InOut gives 0.18 and 0.82, which add up to 1.
            EXPECT_NEAR(EaseValue(inEase, t), 1.0f - EaseValue(outEase, 1.0f - t), 1e-4f) << t;
            EXPECT_NEAR(EaseValue(inOut, t) + EaseValue(inOut, 1.0f - t), 1.0f, 1e-4f) << t;
        }
    }
}
