/*
 * Checks the factor that makes a widget cover its parent: the largest parent-to-widget ratio of
 * the axes asked for, but at least 1.
 */
#include <gtest/gtest.h>

#include "platform/ui/CoverScaler.h"

namespace hh {
namespace {

TEST(CoverScaler, GrowsAWidgetUntilItCoversItsParentAndNeverShrinksIt) {
    // The flags choose the axes: with height only, a parent 4000 wide does not stretch a widget of
    // 2280. An empty widget gives 1 instead of a division by zero.
    struct Case {
        const char* name;
        Vec2 widget, parent;
        bool width, height;
        float scale;
    } cases[] = {
        {"already covers", {1900, 2320}, {1280, 720}, true, true, 1.0f},
        {"a very wide window", {1900, 2320}, {2304, 720}, true, true, 2304.0f / 1900.0f},
        {"a very tall one", {1900, 2320}, {1280, 2844}, true, true, 2844.0f / 2320.0f},
        {"height only: a map scrolled sideways", {2280, 720}, {1280, 2276}, false, true, 2276.0f / 720.0f},
        {"height only, wider parent", {2280, 720}, {4000, 720}, false, true, 1.0f},
        {"an empty widget", {0, 0}, {1280, 720}, true, true, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CoverScaler::ScaleFor(c.widget, c.parent, c.width, c.height), c.scale) << c.name;
}

}  // namespace
}  // namespace hh
