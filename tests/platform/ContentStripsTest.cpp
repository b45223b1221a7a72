#include <gtest/gtest.h>

#include <vector>

#include "platform/render/ContentStrips.h"

namespace hh {
namespace {

// Columns of a picture 320 pixels wide and 100 tall, given as stretches of columns with their first and last
// visible rows and their last row with a see-through pixel (columns not listed: clear).
struct Stretch {
    int from, to, top, bottom, lastSeeThrough;
};

std::vector<Texture::Strip> StripsOf(std::initializer_list<Stretch> stretches, int width = 320) {
    std::vector<ContentStrips::Column> columns(static_cast<size_t>(width), {100, -1, 99});
    for (const Stretch& s : stretches)
        for (int x = s.from; x < s.to; ++x) columns[x] = {s.top, s.bottom, s.lastSeeThrough};
    return ContentStrips::Of(columns, 100);
}

TEST(ContentStrips, ARaggedTopIsCutIntoStripsWithAPixelMoreForTheFiltering) {
    // Low hills on the left, opaque from their third row; a tall peak on the right, see-through down to its
    // row 30 (a window in a ruin); a clear stretch between.
    const auto strips = StripsOf({{0, 140, 80, 99, 82}, {180, 320, 10, 99, 30}});
    ASSERT_EQ(strips.size(), 30u);  // 32 strips of 10 columns, two of them clear
    EXPECT_FLOAT_EQ(strips.front().box.u0, 0.0f);
    EXPECT_FLOAT_EQ(strips.back().box.u1, 1.0f);
    for (size_t i = 0; i + 1 < strips.size(); ++i) {
        EXPECT_LE(strips[i].box.u1, strips[i + 1].box.u0) << i;  // left to right, none overlapping
        EXPECT_FLOAT_EQ(strips[i].box.v1, 1.0f) << i;            // all reach the bottom row
    }
    // A row above the hills, and opaque a row below their last see-through one (which filtering mixes in).
    EXPECT_FLOAT_EQ(strips.front().box.v0, 0.79f);
    EXPECT_FLOAT_EQ(strips.front().opaqueFrom, 0.84f);
    EXPECT_FLOAT_EQ(strips.back().box.v0, 0.09f);  // and likewise over the peak
    EXPECT_FLOAT_EQ(strips.back().opaqueFrom, 0.32f);
    // The clear stretch is left out, but for the strips whose filtered edge reaches into it, which the clear
    // columns beside them keep from being opaque anywhere.
    const float gapFrom = 141.0f / 320, gapTo = 179.0f / 320;
    for (const Texture::Strip& s : strips) {
        EXPECT_FALSE(s.box.u0 >= gapFrom && s.box.u1 <= gapTo) << s.box.u0;
        if (s.box.u1 * 320 > 140.5f && s.box.u0 * 320 < 179.5f) { EXPECT_FLOAT_EQ(s.opaqueFrom, 1.0f) << s.box.u0; }
    }
    // A strip next to the peak sees the peak's first column through the filtering.
    for (const Texture::Strip& s : strips) {
        if (s.box.u1 * 320 >= 180.0f - 1e-3f && s.box.u0 * 320 < 180.0f) { EXPECT_FLOAT_EQ(s.box.v0, 0.09f); }
    }
}

TEST(ContentStrips, PicturesNotWorthCuttingAreDrawnWhole) {
    const struct {
        const char* name;
        std::vector<Texture::Strip> strips;
    } cases[] = {
        {"flat top", StripsOf({{0, 320, 40, 99, 42}})},
        {"nearly flat", StripsOf({{0, 300, 40, 99, 42}, {300, 320, 38, 99, 40}})},
        {"nothing visible", StripsOf({})},
        {"narrow", StripsOf({{0, 100, 80, 99, 82}, {100, 200, 10, 99, 12}}, 200)},
    };
    for (const auto& c : cases) EXPECT_TRUE(c.strips.empty()) << c.name;
}

}  // namespace
}  // namespace hh
