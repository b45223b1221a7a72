/*
 * Samples the noise function over long sweeps and at special inputs to check its range, smoothness
 * and period. The extremes are gathered across a sweep and judged after it, so a flat function
 * fails just as one that leaves 0 to 1 does.
 */
#include "platform/math/PerlinNoise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using hh::PerlinNoise;

TEST(PerlinNoise, SpreadsOverZeroToOneAndIsHalfOnTheGrid) {
    float lowest = 1.0f, highest = 0.0f;
    for (int i = -400; i < 400; ++i) {
        for (int j = -40; j < 40; ++j) {
            float n = PerlinNoise::Noise(i * 0.137f, j * 0.291f);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
        }
    }
    EXPECT_LT(lowest, 0.2f);
    EXPECT_GT(highest, 0.8f);
    // Where both coordinates are whole the noise is 0.5, also for negative and very large x.
    for (float x : {0.0f, 3.0f, -7.0f, 255.0f, 256.0f, 1e6f}) EXPECT_FLOAT_EQ(PerlinNoise::Noise(x, 2.0f), 0.5f) << x;
    EXPECT_EQ(PerlinNoise::Noise(std::numeric_limits<float>::infinity(), 0.3f), 0.5f);
    EXPECT_EQ(PerlinNoise::Noise(0.3f, std::nanf("")), 0.5f);
}

TEST(PerlinNoise, ChangesSmoothlyButDoesNotStandStillAlongTheShakeLine) {
    // The camera shake walks along x = 0.5.
    const float h = 1e-3f;
    float lowest = 1.0f, highest = 0.0f, biggestStep = 0.0f;
    float previous = PerlinNoise::Noise(0.5f, 0.0f);
    for (int i = 1; i <= 20000; ++i) {
        float n = PerlinNoise::Noise(0.5f, i * h);
        biggestStep = std::max(biggestStep, std::fabs(n - previous));
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
        previous = n;
    }
    // With steps of 0.001 this holds the slope under about 5 per unit, so the shake cannot jump.
    EXPECT_LT(biggestStep, 5e-3f);
    EXPECT_GT(highest - lowest, 0.4f);
    EXPECT_NEAR(PerlinNoise::Noise(0.5f, 3.75f), PerlinNoise::Noise(0.5f, 3.75f + 256.0f), 1e-6f);  // repeats every 256
}
