#include <gtest/gtest.h>

#include <vector>

#include "platform/render/PictureReduction.h"

namespace hh {
namespace {

TEST(PictureReduction, KeepsAPictureNearTheSizeItShows) {
    struct Case {
        PictureFit fit;
        int across, down;
        bool sharp;
    };
    const Case cases[] = {
        {{{0.51f, 0.51f}, true}, 2, 2, true},      // a backdrop band in a 720-pixel window
        {{{0.95f, 0.58f}, true}, 1, 2, true},      // the sky, stretched across
        {{{0.255f, 0.255f}, false}, 4, 4, false},  // the grass band, which bends with the road
        {{{0.77f, 0.77f}, true}, 1, 1, false},     // halved it would be blown up past 1.25: kept, filtered
        {{{1.0f, 1.0f}, true}, 1, 1, true},        // shown as it is
        {{{1.6f, 1.6f}, true}, 1, 1, false},       // blown up: filtered
        {{{0.01f, 0.01f}, false}, 8, 8, false},    // never reduced past an eighth
        {{{0.0f, 0.0f}, true}, 1, 1, false},       // nothing known
    };
    for (const Case& c : cases) {
        const PictureReduction r = PictureReduction::For(c.fit);
        EXPECT_EQ(r.across, c.across) << c.fit.scale.x;
        EXPECT_EQ(r.down, c.down) << c.fit.scale.y;
        EXPECT_EQ(r.sharp, c.sharp) << c.fit.scale.x << "x" << c.fit.scale.y;
    }
    EXPECT_TRUE(PictureReduction::For({{0.0f, 0.0f}, false}).IsNone());
}

TEST(PictureReduction, AveragesByOpacityAndKeepsTheCutShortEdge) {
    // 3x2, rows 16 bytes apart (4 of padding): an opaque blue beside a clear red, then a lone grey column.
    const std::uint8_t padding = 99;
    const std::vector<std::uint8_t> rgba = {
        0, 0, 255, 255, 255, 0, 0, 0, 100, 100, 100, 255, padding, padding, padding, padding,
        0, 0, 255, 255, 255, 0, 0, 0, 50,  50,  50,  255, padding, padding, padding, padding,
    };
    ASSERT_EQ(PictureReduction::ReducedSize(3, 2), 2);
    ASSERT_EQ(PictureReduction::ReducedSize(2, 2), 1);
    std::vector<std::uint8_t> out(2 * 4);
    PictureReduction::Average(rgba.data(), 3, 2, 16, 2, 2, out.data(), 8);
    // The clear red gives no colour, only its share of the opacity.
    EXPECT_EQ((std::vector<std::uint8_t>(out.begin(), out.begin() + 4)), (std::vector<std::uint8_t>{0, 0, 255, 128}));
    // The right block holds one column: its two pixels only, padding never read.
    EXPECT_EQ((std::vector<std::uint8_t>(out.begin() + 4, out.end())), (std::vector<std::uint8_t>{75, 75, 75, 255}));

    // A wholly clear block stays clear (and black, not a division by zero).
    const std::vector<std::uint8_t> clear(2 * 2 * 4, 0);
    std::vector<std::uint8_t> one(4, 7);
    PictureReduction::Average(clear.data(), 2, 2, 8, 2, 2, one.data(), 4);
    EXPECT_EQ(one, (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace hh
