/*
 * Checks polygon filling twice: once on the triangle lists alone, by count and by area, and once
 * on pixels read back from an offscreen device. The pixel test works out for itself where the
 * outline runs at each pixel's centre and compares that with the colour drawn. Both tests try
 * outlines running either way round, since the result must not depend on the direction. The device
 * must exist before a texture is made, and it is shut down after the last read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/PolygonRenderer.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderWorld.h"
#include "platform/os/Screen.h"
#include "platform/scene/GameObject.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

// Adds up the cross products of neighbouring corners, the last one paired with the first, and
// halves the sum. The absolute value makes the direction of travel irrelevant. An empty outline
// never enters the loop and gives 0.
float Area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += Vec2::Cross(p[j], p[i]);
    return std::fabs(a) * 0.5f;
}

TEST(PolygonRenderer, TriangulationCoversTheShapeExactly) {
    std::vector<Vec2> hills;
    for (int i = 0; i <= 60; ++i) hills.push_back({-20.0f + i, -4.0f + 2.0f * std::sin(i * 0.3f)});
    hills.push_back({40, -15});
    hills.push_back({-20, -15});
    std::vector<Vec2> reversed(hills.rbegin(), hills.rend());
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
        size_t triangles;
    };
    // A simple outline of n corners takes n - 2 triangles. A corner on a straight run counts too,
    // so five corners give 3; an outline without area gives none.
    const std::vector<Case> cases = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2},
        {"concave L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4},
        {"with a flat run", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, 3},
        {"hills, clockwise", hills, hills.size() - 2},
        {"hills, counter-clockwise", reversed, reversed.size() - 2},
        {"too few points", {{0, 0}, {1, 1}}, 0},
        {"all on a line", {{0, 0}, {1, 0}, {2, 0}}, 0},
    };
    for (const Case& c : cases) {
        const std::vector<int> idx = PolygonRenderer::Triangulate(c.outline);
        EXPECT_EQ(idx.size(), c.triangles * 3) << c.name;
        // An overlap or a triangle outside the shape raises this sum above the outline's own area,
        // and a gap lowers it.
        float covered = 0;
        for (size_t t = 0; t + 2 < idx.size(); t += 3)
            covered += Area({c.outline[idx[t]], c.outline[idx[t + 1]], c.outline[idx[t + 2]]});
        EXPECT_NEAR(covered, c.outline.size() >= 3 ? Area(c.outline) : 0.0f, 1e-3f) << c.name;
    }
}

// The ground's body is a line over a flat bottom, filled cell by cell: no pixel under the line may stay open,
// none above it be filled, whichever way the outline runs.
TEST(PolygonRenderer, GroundUnderALineFillsExactlyUpToTheLine) {
    RenderDevice& device = RenderDevice::Instance();
    ASSERT_TRUE(device.CreateOffscreen(160, 80));
    // The extra 0.8 past x = 2 makes a steep rise between the points at 1.8 and 2.5.
    auto height = [](float x) { return 0.5f + 1.2f * std::sin(x * 0.9f) + (x > 2.0f ? 0.8f : 0.0f); };
    std::vector<Vec2> outline;
    // The last point lands near 7.4, as one more step would pass 8. The pixel loop therefore stops
    // at column 150, about x = 7, and never meets the right edge.
    for (float x = -8.0f; x <= 8.0f; x += 0.7f) outline.push_back({x, height(x)});
    outline.push_back({outline.back().x, -3.5f});
    outline.push_back({outline.front().x, -3.5f});
    const std::vector<Vec2> reversed(outline.rbegin(), outline.rend());
    for (const std::vector<Vec2>* shape : std::vector<const std::vector<Vec2>*>{&outline, &reversed}) {
        test::EngineHarness engine;
        Scene& scene = engine.EmptyScene();
        Camera& camera = scene.CreateObject("camera").AddComponent<Camera>();
        camera.SetOrthographicSize(4);  // 10 pixels per unit; the view is x -8..8, y -4..4
        camera.SetBackgroundColor(Color::Hex(0x0000ff));
        std::vector<unsigned char> red;
        for (int i = 0; i < 16; ++i) red.insert(red.end(), {255, 0, 0, 255});
        auto& ground = scene.CreateObject("ground").AddComponent<PolygonRenderer>();
        ground.SetPoints(*shape);
        ground.SetTexture(device.CreateTexture(4, 4, red), {3.0f, 3.0f});
        engine.Frames(1);
        RenderWorld::RenderFrame(engine.scenes, device);
        const std::vector<unsigned char> rgba = device.ReadPixels();
        ASSERT_EQ(rgba.size(), 160u * 80 * 4);
        int wrong = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 150; ++x) {
                const Vec2 world = camera.ScreenToWorld({x + 0.5f, y + 0.5f});
                // The line runs straight between its points; two pixels either side of it may go either way (the
                // software renderer rounds long edges that much).
                const float lineY = [&] {
                    // Finds the segment that holds this x: for -7 the index is floor(1 / 0.7) = 1,
                    // so the line is taken between -7.3 and -6.6.
                    const float step = 0.7f, i = std::floor((world.x + 8.0f) / step);
                    const float x0 = -8.0f + i * step, x1 = x0 + step;
                    return height(x0) + (height(x1) - height(x0)) * (world.x - x0) / step;
                }();
                if (std::fabs(world.y - lineY) < 0.2f || std::fabs(world.y + 3.5f) < 0.2f) continue;
                // The texture is pure red and the background pure blue, so the red byte alone
                // tells them apart.
                const bool filled = rgba[(y * 160 + x) * 4] == 255;
                const bool inside = world.y < lineY && world.y > -3.5f;
                wrong += filled != inside;
            }
        EXPECT_EQ(wrong, 0) << (shape == &outline ? "left to right" : "right to left");
    }
    device.Shutdown();
    // The screen size is not tied to this test's objects, so it is set back for the tests that
    // follow.
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}

}  // namespace
}  // namespace hh
