/*
 * Checks a smoothing step that moves a value toward a target like a damped spring. The caller
 * keeps the velocity and passes it by reference; each step reads and updates it, so a series of
 * steps must share one variable. The tests cover exact early values, the rate of approach,
 * stopping at the target, a zero step, agreement between float and vector forms, and a speed
 * limit.
 */
#include "platform/math/SmoothDamp.h"

#include <gtest/gtest.h>

#include <cmath>

using hh::SmoothDamp;
using hh::Vec2;
using hh::Vec3;

TEST(SmoothDamp, FirstStepsFromRestFollowTheDampedSpring) {
    // Smoothing time 0.05 s at 60 steps a second, from 0 toward 1.
    float velocity = 0.0f;
    float x = SmoothDamp::Step(0.0f, 1.0f, velocity, 0.05f, 1.0f / 60.0f);
    // These values fix the formula itself. The exact exponential, 1 - (1 + 2/3) * e^(-2/3), gives
    // about 0.1443, which is outside the tolerance, so swapping it in would fail here.
    EXPECT_NEAR(x, 0.145137f, 1e-5f);
    EXPECT_NEAR(velocity, 13.67781f, 1e-3f);
    x = SmoothDamp::Step(x, 1.0f, velocity, 0.05f, 1.0f / 60.0f);
    EXPECT_NEAR(x, 0.386135f, 1e-5f);
    EXPECT_NEAR(velocity, 14.03119f, 1e-3f);
}

TEST(SmoothDamp, ClosesInWithoutOvershootAtTheRateOfItsSmoothingTime) {
    // A critically damped spring from rest has (1 + 2) e^-2 = 41 % of the distance left after one smoothing time.
    const float smoothTime = 0.5f, dt = 1.0f / 60.0f;
    float x = 10.0f, velocity = 0.0f;
    // Thirty steps of 1/60 s make 0.5 s, exactly one smoothing time.
    for (int step = 0; step < 30; ++step) {
        float next = SmoothDamp::Step(x, 0.0f, velocity, smoothTime, dt);
        ASSERT_LE(next, x);
        ASSERT_GE(next, 0.0f);
        x = next;
    }
    EXPECT_NEAR(x / 10.0f, 3.0f * std::exp(-2.0f), 0.02f);
    for (int step = 0; step < 600; ++step) x = SmoothDamp::Step(x, 0.0f, velocity, smoothTime, dt);
    EXPECT_NEAR(x, 0.0f, 1e-3f);
}

TEST(SmoothDamp, AStepThatWouldPassTheTargetStopsOnIt) {
    float velocity = 500.0f;  // racing toward the target
    EXPECT_EQ(SmoothDamp::Step(0.0f, 1.0f, velocity, 0.3f, 0.1f), 1.0f);
    // The velocity must be cleared too, or the next step would shoot on past the target.
    EXPECT_EQ(velocity, 0.0f);

    Vec3 v3{500.0f, 0.0f, 0.0f};
    Vec3 r3 = SmoothDamp::Step(Vec3{0, 2, 0}, Vec3{1, 2, 0}, v3, 0.3f, 0.1f);
    EXPECT_EQ(r3, (Vec3{1, 2, 0}));
    EXPECT_EQ(v3, (Vec3{0, 0, 0}));
}

TEST(SmoothDamp, AZeroStepChangesNothing) {
    float velocity = 3.0f;
    // With no time passed, any division by the step would give an infinity or NaN.
    EXPECT_EQ(SmoothDamp::Step(2.0f, 8.0f, velocity, 0.2f, 0.0f), 2.0f);
    EXPECT_EQ(velocity, 3.0f);
}

TEST(SmoothDamp, VectorStepsMatchTheFloatStepOnEachAxis) {
    float vf = 1.0f;
    Vec2 v2{1.0f, 0.0f};
    Vec3 v3{0.0f, 0.0f, 1.0f};
    float f = 4.0f;
    Vec2 p2{4.0f, -3.0f};
    Vec3 p3{-3.0f, 7.0f, 4.0f};
    // One axis of each vector copies the float's start, target and velocity. The others start at
    // rest on their target and must stay there exactly.
    for (int step = 0; step < 20; ++step) {
        f = SmoothDamp::Step(f, -2.0f, vf, 0.25f, 1.0f / 30.0f);
        p2 = SmoothDamp::Step(p2, Vec2{-2.0f, -3.0f}, v2, 0.25f, 1.0f / 30.0f);
        p3 = SmoothDamp::Step(p3, Vec3{-3.0f, 7.0f, -2.0f}, v3, 0.25f, 1.0f / 30.0f);
        ASSERT_FLOAT_EQ(p2.x, f);
        ASSERT_FLOAT_EQ(p3.z, f);
        ASSERT_EQ(p2.y, -3.0f);
        ASSERT_EQ(v3.x, 0.0f);
    }
}

TEST(SmoothDamp, TheLimitedStepKeepsNearItsMaximumSpeed) {
    const float maxSpeed = 5.0f, dt = 1.0f / 60.0f;
    Vec2 p{100.0f, 0.0f}, velocity;
    float fastest = 0.0f;
    int steps = 0;
    // At 5 units a second the 100 units need some 1200 steps; the cap ends the loop if the value
    // never arrives.
    while (p.x > 1e-3f && steps < 10000) {
        Vec2 next = SmoothDamp::StepLimited(p, Vec2{}, velocity, 0.3f, maxSpeed, dt);
        fastest = std::max(fastest, (p - next).Length() / dt);
        p = next;
        ++steps;
    }
    EXPECT_LE(fastest, maxSpeed * 1.01f);
    EXPECT_GT(fastest, maxSpeed * 0.9f);
    EXPECT_LT(steps, 10000);  // it still arrives
    // Without a limit the first half second covers far more than maxSpeed would allow.
    Vec2 free{100.0f, 0.0f}, freeVelocity;
    for (int step = 0; step < 30; ++step) free = SmoothDamp::Step(free, Vec2{}, freeVelocity, 0.3f, dt);
    // The limit would allow 2.5 units in half a second; the free step must cover more than ten
    // times that, 25.
    EXPECT_GT(100.0f - free.x, 10.0f * maxSpeed * 0.5f);
}
