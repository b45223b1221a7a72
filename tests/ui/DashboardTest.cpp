/*
 * Checks that a gauge value maps linearly to a hand angle and stops at the ends of the scale.
 */
#include "ui/level/Dashboard.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hh {
namespace {

TEST(Dashboard, HandsSweepFromLeftAtEmptyToRightAtFull) {
    struct Case {
        std::array<float, 2> angles;
        float maximum;  // what a full sweep stands for
        float value;
        float expected;
    };
    const Case cases[] = {
        {{100.0f, -100.0f}, 50.0f, 50.0f, -100.0f}, {{100.0f, -100.0f}, 50.0f, 25.0f, 0.0f},
        {{100.0f, -100.0f}, 50.0f, 0.0f, 100.0f},   {{100.0f, -100.0f}, 50.0f, 80.0f, -100.0f},
        {{120.0f, -120.0f}, 120.0f, 22.0f, 76.0f},  {{120.0f, -120.0f}, 120.0f, 200.0f, -120.0f},
    };
    for (const Case& c : cases) {
        // Degrees per unit of value. For 120 to -120 and a maximum of 120 that is 2, so 22 gives
        // 120 - 44 = 76; 200 stays at -120.
        const float unit = (std::fabs(c.angles[0]) + std::fabs(c.angles[1])) / c.maximum;
        EXPECT_NEAR(Dashboard::HandAngle(c.angles, unit, c.value), c.expected, 1e-4f) << c.value;
    }
}

}  // namespace
}  // namespace hh
