#include <gtest/gtest.h>

#include <vector>

#include "platform/render/ContentStrips.h"

namespace hh {
namespace {

// Columns of a picture 320 pixels wide and 100 tall, given as stretches of columns with their first and last
// visible rows (none listed: nothing visible).
struct Stretch {
    int from, to, top, bottom;
};

std::vector<Texture::Box> StripsOf(std::initializer_list<Stretch> stretches, int width = 320) {
    std::vector<int> top(static_cast<size_t>(width), 100), bottom(static_cast<size_t>(width), -1);
    for (const Stretch& s : stretches)
        for (int x = s.from; x < s.to; ++x) {
            top[x] = s.top;
            bottom[x] = s.bottom;
        }
    return ContentStrips::Of(top, bottom, 100);
}

TEST(ContentStrips, ARaggedTopIsCutIntoStripsWithAPixelMoreForTheFiltering) {
    // Low hills on the left half, a tall peak on the right half, a clear stretch between.
    const auto strips = StripsOf({{0, 140, 80, 99}, {180, 320, 10, 99}});
    ASSERT_EQ(strips.size(), 30u);  // 32 strips of 10 columns, two of them clear
    EXPECT_FLOAT_EQ(strips.front().u0, 0.0f);
    EXPECT_FLOAT_EQ(strips.back().u1, 1.0f);
    for (size_t i = 0; i + 1 < strips.size(); ++i) {
        EXPECT_LE(strips[i].u1, strips[i + 1].u0) << i;  // left to right, none overlapping
        EXPECT_FLOAT_EQ(strips[i].v1, 1.0f) << i;        // all reach the bottom row
    }
    EXPECT_FLOAT_EQ(strips.front().v0, 0.79f);  // a row above the hills
    EXPECT_FLOAT_EQ(strips.back().v0, 0.09f);   // and above the peak
    // The clear stretch is left out, but for the strips whose filtered edge reaches into it.
    const float gapFrom = 141.0f / 320, gapTo = 179.0f / 320;
    for (const Texture::Box& s : strips) EXPECT_FALSE(s.u0 >= gapFrom && s.u1 <= gapTo) << s.u0;
    // A strip next to the peak sees the peak's first column through the filtering.
    for (const Texture::Box& s : strips) {
        if (s.u1 * 320 >= 180.0f - 1e-3f && s.u0 * 320 < 180.0f) { EXPECT_FLOAT_EQ(s.v0, 0.09f); }
    }
}

TEST(ContentStrips, PicturesNotWorthCuttingAreDrawnWhole) {
    const struct {
        const char* name;
        std::vector<Texture::Box> strips;
    } cases[] = {
        {"flat top", StripsOf({{0, 320, 40, 99}})},
        {"nearly flat", StripsOf({{0, 300, 40, 99}, {300, 320, 38, 99}})},
        {"nothing visible", StripsOf({})},
        {"narrow", StripsOf({{0, 100, 80, 99}, {100, 200, 10, 99}}, 200)},
    };
    for (const auto& c : cases) EXPECT_TRUE(c.strips.empty()) << c.name;
}

}  // namespace
}  // namespace hh
