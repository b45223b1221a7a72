#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "platform/render/TriangleRasterizer.h"

namespace hh {
namespace {

using Corner = TriangleRasterizer::Corner;

struct Canvas {
    int width, height;
    std::vector<std::uint32_t> pixels;
    Canvas(int w, int h, std::uint32_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    TriangleRasterizer::Target Target() { return {pixels.data(), width, width, height, true}; }
    TriangleRasterizer::Area Whole() const { return {0, 0, width, height}; }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Red 1 with no opacity, blended "over": each drawing of a pixel adds one to its red byte, so the canvas
// counts how often each pixel was drawn.
void Count(Canvas& canvas, const std::vector<Corner>& triangles, TriangleRasterizer::Area area) {
    TriangleRasterizer::Style style;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        TriangleRasterizer::Draw(canvas.Target(), area, style, triangles[i], triangles[i + 1], triangles[i + 2]);
}

Corner At(float x, float y) { return {x, y, 0x00000001u, 0, 0}; }

// Quads of a grid whose inner points are moved off the pixel grid, each split along a diagonal; and a fan of
// thin triangles around a point between pixels, whose edges cross pixel centres at many slopes.
std::vector<Corner> JitteredGrid() {
    std::vector<Corner> out;
    const auto point = [](int i, int j) {
        const bool inner = i > 0 && i < 4 && j > 0 && j < 4;
        return At(i * 10.0f + (inner ? 0.37f * ((i * 7 + j * 3) % 5 - 2) : 0.0f),
                  j * 8.0f + (inner ? 0.5f * ((i + j) % 3 - 1) : 0.0f));
    };
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const Corner a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
            out.insert(out.end(), {a, b, c, a, c, d});
        }
    return out;
}

std::vector<Corner> Fan() {
    std::vector<Corner> out;
    const Corner centre = At(20.5f, 16.0f);
    const std::vector<Corner> rim = {At(0, 0),   At(7, 0),   At(20, 0),  At(33, 0), At(40, 0), At(40, 11),
                                     At(40, 32), At(26, 32), At(20, 32), At(3, 32), At(0, 32), At(0, 16.5f)};
    for (size_t i = 0; i < rim.size(); ++i) out.insert(out.end(), {centre, rim[i], rim[(i + 1) % rim.size()]});
    return out;
}

TEST(TriangleRasterizer, TrianglesSharingEdgesDrawEachPixelOnceWhateverTheirShape) {
    const struct {
        const char* name;
        std::function<std::vector<Corner>()> mesh;
    } cases[] = {{"grid", JitteredGrid}, {"fan", Fan}};
    for (const auto& c : cases) {
        Canvas canvas(40, 32);
        Count(canvas, c.mesh(), canvas.Whole());
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x) ASSERT_EQ(canvas.At(x, y), 1u) << c.name << " at " << x << "," << y;
    }
}

TEST(TriangleRasterizer, StripesOfRowsDrawnApartMakeTheWholeAndTheClipHolds) {
    Canvas whole(40, 32), striped(40, 32);
    Count(whole, Fan(), whole.Whole());
    for (int stripe = 0; stripe < 3; ++stripe) Count(striped, Fan(), {0, 0, 40, 32, 4, stripe, 3});
    EXPECT_EQ(whole.pixels, striped.pixels);

    Canvas clipped(40, 32);
    Count(clipped, Fan(), {5, 6, 30, 20});
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(clipped.At(x, y), (x >= 5 && x < 30 && y >= 6 && y < 20) ? 1u : 0u) << x << "," << y;
}

// A picture of two texels, black and white, over a quad of the given width from x 0.
std::vector<std::uint32_t> DrawTwoTexels(float width, bool filtered) {
    const std::uint32_t texels[2] = {0xff000000u, 0xffffffffu};
    const TriangleRasterizer::Picture picture{texels, 2, 2, 1, filtered};
    Canvas canvas(8, 1, 0xff0000ffu);
    TriangleRasterizer::Style style{&picture, false, true};
    const Corner a{0, 0, ~0u, 0, 0}, b{width, 0, ~0u, 1, 0}, c{width, 1, ~0u, 1, 1}, d{0, 1, ~0u, 0, 1};
    TriangleRasterizer::Draw(canvas.Target(), canvas.Whole(), style, a, b, c);
    TriangleRasterizer::Draw(canvas.Target(), canvas.Whole(), style, a, c, d);
    std::vector<std::uint32_t> reds;
    for (int x = 0; x < canvas.width; ++x) reds.push_back(canvas.At(x, 0) & 0xffu);
    return reds;
}

TEST(TriangleRasterizer, SamplesTexelsAtTheirCentresAndClampsAtTheEdges) {
    // One to one: the texels as they are; the blue-red clear beyond the quad stays.
    EXPECT_EQ(DrawTwoTexels(2, true), (std::vector<std::uint32_t>{0, 255, 255, 255, 255, 255, 255, 255}));
    // Four times as wide, filtered: pixel centres at texel coordinates 0.125 .. 0.875 of two texels, the
    // outer ones clamped to the edge texels, the inner ones mixed a quarter and three quarters.
    EXPECT_EQ(DrawTwoTexels(8, true), (std::vector<std::uint32_t>{0, 0, 32, 96, 159, 223, 255, 255}));
    EXPECT_EQ(DrawTwoTexels(8, false), (std::vector<std::uint32_t>{0, 0, 0, 0, 255, 255, 255, 255}));
}

TEST(TriangleRasterizer, BlendsPremultipliedColoursOverWhatIsThere) {
    const struct {
        std::uint32_t under, colour, expected;
    } cases[] = {
        {0xff0000ffu, 0x80008000u, 0xff00807fu},  // half-opaque green over red: red halves, green adds
        {0xff0000ffu, 0xff00ff00u, 0xff00ff00u},  // opaque replaces
        {0xff204060u, 0x00000000u, 0xff204060u},  // clear leaves it
        {0xffffffffu, 0x80808080u, 0xffffffffu},  // stays within a byte
    };
    for (const auto& c : cases) {
        Canvas canvas(2, 2, c.under);
        TriangleRasterizer::Style style;
        const Corner a{0, 0, c.colour}, b{2, 0, c.colour}, d{0, 2, c.colour};
        TriangleRasterizer::Draw(canvas.Target(), canvas.Whole(), style, a, b, d);
        EXPECT_EQ(canvas.At(0, 0), c.expected) << std::hex << c.colour << " over " << c.under;
    }
}

// Corners that are not numbers, far away, or make a sliver: nothing is drawn outside the clip, nothing
// crashes, and a triangle whose texture coordinates are not numbers draws nothing.
TEST(TriangleRasterizer, CornersOutOfAllReasonDrawNothingWrong) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const std::uint32_t texel = 0xff00ff00u;
    const TriangleRasterizer::Picture picture{&texel, 1, 1, 1, true};
    const struct {
        Corner a, b, c;
        bool textured;
    } cases[] = {
        {{nan, 0}, {10, 0}, {0, 10}, false},
        {{0, 0}, {inf, 0}, {0, 10}, false},
        {{-1e30f, -1e30f}, {1e30f, -1e30f}, {0, 1e30f}, false},                      // covers the clip, far corners
        {{0, 0, 0xff0000ffu}, {1e-7f, 8, 0xffff0000u}, {0, 8, 0x00000000u}, false},  // a sliver, colours across
        {{0, 0, ~0u, nan, 0}, {8, 0, ~0u, 1, 0}, {0, 8, ~0u, 0, 1}, true},
        {{0, 0, ~0u, 0, 0}, {8, 0, ~0u, 1e30f, 0}, {0, 8, ~0u, 0, 1}, true},
    };
    for (const auto& c : cases) {
        Canvas canvas(12, 12, 0xff000000u);
        TriangleRasterizer::Style style{c.textured ? &picture : nullptr, true, false};
        TriangleRasterizer::Draw(canvas.Target(), {2, 2, 10, 10}, style, c.a, c.b, c.c);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                const bool untouched = x < 2 || x >= 10 || y < 2 || y >= 10 || c.textured;
                if (untouched) { ASSERT_EQ(canvas.At(x, y), 0xff000000u) << x << "," << y; }
            }
        }
    }
}

}  // namespace
}  // namespace hh
