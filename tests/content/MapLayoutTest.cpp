/*
 * Parses the shipped map layout and small made-up ones, checking that a good text gives a layout
 * and a damaged one gives an empty optional with an error that names the fault.
 */
#include "content/MapLayout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/files/Resources.h"

namespace hh {
namespace {

// Every point, car and sign of a layout, after the given lines.
std::string Complete(const std::string& head) {
    std::string text = head;
    for (int i = 0; i < MapLayout::kRoutePoints; ++i)
        text += "point " + std::to_string(i) + " " + std::to_string(100 * i) + " 300\n";
    for (int i = 0; i < MapLayout::kCars; ++i) text += "car " + std::to_string(i) + " 100 140\n";
    for (int i = 1; i <= MapLayout::kStages; ++i) text += "stage " + std::to_string(i) + " 100 580\n";
    return text;
}

TEST(MapLayout, TheShippedRouteRunsLeftToRightInsideTheMap) {
    const std::optional<std::string> text = Resources::ReadText("sprites/map/map.txt");
    ASSERT_TRUE(text);
    std::string error;
    const std::optional<MapLayout> layout = MapLayout::Parse(*text, "map.txt", error);
    ASSERT_TRUE(layout) << error;
    ASSERT_FALSE(layout->pictures.empty());
    for (int i = 0; i < MapLayout::kRoutePoints; ++i) {
        const Vec2 p = layout->points[size_t(i)];
        EXPECT_TRUE(p.x > 0.0f && p.x < layout->size.x && p.y > 0.0f && p.y < layout->size.y) << i;
        // An equal x fails too, so no two neighbouring points may stand straight above each other.
        if (i > 0) { EXPECT_GT(p.x, layout->points[size_t(i - 1)].x) << i; }
    }
}

TEST(MapLayout, ADamagedFileNamesItsLineAndWhatIsWrong) {
    struct Case {
        std::string text, error;
    } cases[] = {
        {Complete("size 2280 720\nhill 1 2\n"), "map.txt:2: unknown key 'hill'"},
        {Complete("point 21 5 5\n"), "map.txt:1: bad values for 'point'"},
        {Complete("picture map/map.png 0 wide\n"), "map.txt:1: bad values for 'picture'"},
        {"size 2280 720\npoint 0 10 10\n", "route point 1 is missing"},
        {Complete("").substr(0, Complete("").find("stage 6")), "the sign of stage 6 is missing"},
    };
    // The expected text is searched for inside the error, so other words may surround it. Index 21
    // is refused while 20 is read back below, because route points count from 0.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(MapLayout::Parse(c.text, "map.txt", error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    const std::optional<MapLayout> good = MapLayout::Parse(Complete("# the map\nsize 2280 720\n"), "map.txt", error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(good->points[20], (Vec2{2000.0f, 300.0f}));
}

}  // namespace
}  // namespace hh
