/*
 * Seeds the shared generator and checks that draws repeat for a seed and keep within their limits,
 * with both ends of an integer range possible.
 */
#include "platform/math/Random.h"

#include <gtest/gtest.h>

using hh::Random;

TEST(Random, SameSeedGivesTheSameSequence) {
    Random::Seed(42);
    int a[5];
    for (int& v : a) v = Random::Range(0, 98);
    Random::Seed(42);
    for (int v : a) EXPECT_EQ(v, Random::Range(0, 98));
}

TEST(Random, IntegerAndFloatDrawsStayWithinTheirBounds) {
    Random::Seed(7);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 3);
        sawMin |= v == 0;
        sawMax |= v == 3;
        float f = Random::Range(-1.5f, 2.0f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.0f);
    }
    // With four values and 2000 draws, missing an end by chance is practically impossible.
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(Random::Range(5, 5), 5);
}
