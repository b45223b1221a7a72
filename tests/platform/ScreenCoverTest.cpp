/*
 * Checks a record of covered screen boxes, and the drawing that skips what they hide. The first
 * test adds boxes, asks which rows are hidden across the full width of another box, then asks for
 * the same answer cut into vertical slabs. The second hands slabs straight to a draw context,
 * draws one quad over the whole view and reads the pixels back to see which rows were left alone.
 * Rows count down from the top of the screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/ScreenCover.h"
#include "platform/os/Screen.h"
#include "platform/scene/GameObject.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

using Box = ScreenCover::Box;

TEST(ScreenCover, RowsCountAsHiddenOnlyWhereEveryColumnIsCovered) {
    constexpr float kNone = ScreenCover::kNone;
    struct Case {
        const char* name;
        std::vector<Box> covers;
        Box asked;
        float top, bottom;  // kNone, kNone: nothing hidden
    };
    // Columns are judged at pixel centres. With the seam at 40.3, column 39 (centre 39.5) lies in
    // the left box and column 40 (40.5) in the right, so none is open. With the right box starting
    // at 41.6, centres 40.5 and 41.5 lie in neither, and nothing counts as hidden.
    const std::vector<Case> cases = {
        {"one box", {{0, 50, 100, 80}}, {10, 0, 90, 100}, 50, 80},
        {"side by side, the seam between pixel centres",
         {{0, 50, 40.3f, 80}, {40.3f, 50, 100, 80}},
         {0, 0, 100, 100},
         50,
         80},
        {"a column left open between them", {{0, 50, 40.3f, 80}, {41.6f, 50, 100, 80}}, {0, 0, 100, 100}, kNone, kNone},
        {"stacked boxes join", {{0, 50, 100, 70}, {0, 70, 100, 90}}, {0, 0, 100, 100}, 50, 90},
        {"past the bottom of the screen covers to its end", {{0, 60, 100, 130}}, {0, 0, 100, 100}, 60, kNone},
        {"the lowest of uneven tops", {{0, 40, 50, 100}, {50, 60, 100, 100}}, {0, 0, 100, 100}, 60, kNone},
        {"apart from the box asked about", {{0, 50, 30, 80}}, {40, 0, 90, 100}, kNone, kNone},
        {"columns off the screen do not matter", {{0, 50, 100, 80}}, {-50, 0, 150, 100}, 50, 80},
    };
    for (const Case& c : cases) {
        ScreenCover cover;
        cover.Reset(100, 100);
        for (const Box& b : c.covers) cover.Add(b);
        // A real top with a bottom of kNone means hidden down to the end of the screen: a cover
        // from 60 to 130 on 100 rows gives 60 and kNone, not 60 and 100.
        const ScreenCover::Rows rows = cover.HiddenRows(c.asked);
        EXPECT_EQ(rows.top, c.top) << c.name;
        EXPECT_EQ(rows.bottom, c.bottom) << c.name;
    }

    // In slabs: the parts whose hidden rows differ apart, the outer ones open to the sides.
    ScreenCover cover;
    cover.Reset(100, 100);
    cover.Add({0, 40, 50, 100});
    cover.Add({50, 60, 100, 100});
    std::vector<ScreenCover::Slab> slabs;
    // Asked as one box, these covers would hide rows from 60 on; the slabs keep the 20 extra rows
    // that the left half hides from 40.
    cover.HiddenSlabs({0, 0, 100, 100}, 25, slabs);
    ASSERT_EQ(slabs.size(), 2u);
    EXPECT_EQ(slabs[0].x0, -kNone);
    EXPECT_EQ(slabs[0].x1, 50);
    EXPECT_EQ(slabs[0].hidden.top, 40);
    EXPECT_EQ(slabs[1].x1, kNone);
    EXPECT_EQ(slabs[1].hidden.top, 60);
}

TEST(ScreenCover, AQuadLeavesOutTheRowsHiddenInEachSlab) {
    RenderDevice& device = RenderDevice::Instance();
    ASSERT_TRUE(device.CreateOffscreen(80, 40));
    {
        // The inner block makes the engine, its scene and the texture go away before the device is
        // shut down below.
        test::EngineHarness engine;
        Scene& scene = engine.EmptyScene();
        Camera& camera = scene.CreateObject("camera").AddComponent<Camera>();
        camera.SetOrthographicSize(2);  // 10 pixels per unit; the view is x -4..4, y -2..2
        std::vector<unsigned char> red;
        for (int i = 0; i < 16; ++i) red.insert(red.end(), {255, 0, 0, 255});
        const TexturePtr texture = device.CreateTexture(4, 4, red);
        device.BeginFrame(Color::Hex(0x0000ff));
        {
            DrawContext context(device, camera);
            const ScreenCover::Slab slabs[] = {{-ScreenCover::kNone, 40, {10, 30}},
                                               {40, ScreenCover::kNone, {20, ScreenCover::kNone}}};
            context.SetHidden(slabs, 2);
            const Vec2 corners[4] = {{-4, -2}, {4, -2}, {4, 2}, {-4, 2}};
            const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            context.Quad(texture.get(), corners, uvs, Color::White());
        }
        const std::vector<unsigned char> rgba = device.ReadPixels();
        ASSERT_EQ(rgba.size(), 80u * 40 * 4);
        struct Probe {
            int x, y;
            bool drawn;
        };
        // Left of x 40, rows 10 to 29 stay blue; from x 40 on, row 20 to the last row does. Probes
        // at rows 29 and 39 check the last hidden row of each slab.
        for (Probe p : {Probe{20, 5, true}, Probe{20, 15, false}, Probe{20, 29, false}, Probe{20, 35, true},
                        Probe{60, 15, true}, Probe{60, 25, false}, Probe{60, 39, false}}) {
            const unsigned char* c = &rgba[(p.y * 80 + p.x) * 4];
            EXPECT_EQ(c[0] == 255 && c[2] == 0, p.drawn) << "pixel " << p.x << "," << p.y;
        }
    }
    device.Shutdown();
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}

}  // namespace
}  // namespace hh
