/*
 * Pins down the scalar helpers with hand-worked values, mostly at the edges: outside the range,
 * reversed or empty ranges, angles across the 0/360 seam, and float rounding.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

using hh::Mathf;

TEST(Mathf, ClampLerpAndInverseLerpStayInRange) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 1, 6), 6);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // A reversed range works too: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // An empty range gives 0 instead of dividing zero by zero.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 2.0f), 0.0f);
}

TEST(Mathf, AnglesWrapAndTakeTheShortestTurn) {
    struct Case {
        float a, b, repeat, delta;
    };
    // repeat = Repeat(a, 360); delta = DeltaAngle(a, b)
    const Case cases[] = {
        {0, 90, 0, 90}, {350, 10, 350, 20}, {10, 350, 10, -20}, {-30, 30, 330, 60},
        {720, 0, 0, 0}, {0, 180, 0, 180},   {0, 181, 0, -179},  {-1e-7f, 0, 0, 0},
    };
    // From 350 to 10 the turn is 20, not -340. Exactly half a turn stays +180, while 181 becomes
    // -179.
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.a, 360.0f), c.repeat, 1e-4f) << c.a;
        EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-4f) << c.a << " -> " << c.b;
    }
    // In float, -1e-7 + 360 rounds to 360 itself, yet the result must stay below the length.
    EXPECT_LT(Mathf::Repeat(-1e-7f, 360.0f), 360.0f);
    EXPECT_NEAR(Mathf::NormalizeAngle360(-90.0f), 270.0f, 1e-4f);
    EXPECT_NEAR(Mathf::Repeat(7.5f, 2.0f), 1.5f, 1e-6f);
    EXPECT_NEAR(90.0f * Mathf::Deg2Rad, Mathf::PI / 2.0f, 1e-6f);
    EXPECT_NEAR(Mathf::PI * Mathf::Rad2Deg, 180.0f, 1e-4f);
    // Positive angles turn counterclockwise: +x becomes +y.
    hh::Vec2 turned = Mathf::RotateVector({1.0f, 0.0f}, 90.0f);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
}

TEST(Mathf, MoveTowardsNeverPassesTheTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    // One unit is left and the step is 3, so it stops at 10.
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(10.0f, 10.0f, 3.0f), 10.0f);
}

TEST(Mathf, ApproximatelyAllowsOnlyRounding) {
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    // The tolerance grows with the values: 0.5 is accepted at a million, while 0.001 is too much
    // at 1.
    EXPECT_TRUE(Mathf::Approximately(1.0e6f, 1.0e6f + 0.5f));
    // Near zero a relative tolerance would shrink to nothing, so a small absolute one has to
    // apply.
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1.0e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1.0e-4f));
}
