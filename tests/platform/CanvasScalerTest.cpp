/*
 * Checks the scale that fits a canvas to the screen: the bare formula, then the component with
 * width or height matching, then the expand mode under changing screen sizes. The canvas size is
 * the screen size divided by the scale, so a smaller scale means more canvas units.
 */
#include <gtest/gtest.h>

#include "platform/ui/CanvasScaler.h"
#include "support/EngineHarness.h"
#include "UITestKit.h"

namespace hh {
namespace {

TEST(CanvasScaler, BlendsWidthAndHeightMatchingOnALogScale) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    // For 1024x768 the ratios are 1024 / 1280 = 0.8 and 768 / 720 = 1.0667. Half way on a log
    // scale is their geometric mean, 0.92376, where a plain average would give 0.9333. At 2560x360
    // the ratios 2 and 0.5 cancel out to 1.
    const Case cases[] = {
        {{1280, 720}, 0.0f, 1.0f},       {{1280, 720}, 1.0f, 1.0f},
        {{1024, 768}, 0.0f, 0.8f},       {{1024, 768}, 0.5f, 0.923760f},
        {{1024, 768}, 1.0f, 1.066667f},  {{2520, 1080}, 0.0f, 1.96875f},
        {{2520, 1080}, 0.5f, 1.718466f}, {{2520, 1080}, 1.0f, 1.5f},
        {{2436, 1125}, 0.0f, 1.903125f}, {{2436, 1125}, 0.5f, 1.724420f},
        {{2436, 1125}, 1.0f, 1.5625f},   {{2560, 360}, 0.5f, 1.0f},  // twice as wide, half as high
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        EXPECT_NEAR(CanvasScaler::Compute(c.screen, {1280, 720}, c.match), c.scale, 1e-4f);
    }
    // A zero ratio has no finite logarithm, so an empty screen gives scale 1.
    EXPECT_FLOAT_EQ(CanvasScaler::Compute({0, 0}, {1280, 720}, 0.5f), 1.0f);
}

TEST(CanvasScaler, SetsTheCanvasSizeInReferenceUnits) {
    test::EngineHarness engine;
    test::UIFixture ui(1024, 768);
    Scene& scene = engine.EmptyScene();
    GameObject& o = test::MakeCanvas(scene);
    auto& scaler = *o.GetComponent<CanvasScaler>();
    const Canvas& canvas = *o.GetComponent<Canvas>();
    // The scale is 0.8, so the height becomes 768 / 0.8 = 960.
    scaler.SetMatchWidthOrHeight(0.0f);  // a 4:3 screen keeps the reference width
    EXPECT_NEAR(canvas.Size().x, 1280.0f, 1e-3f);
    EXPECT_NEAR(canvas.Size().y, 960.0f, 1e-3f);
    scaler.SetMatchWidthOrHeight(1.0f);
    EXPECT_NEAR(canvas.Size().y, 720.0f, 1e-3f);
    // Values beyond the range are clamped, here to 1.
    scaler.SetMatchWidthOrHeight(7.0f);
    EXPECT_FLOAT_EQ(scaler.MatchWidthOrHeight(), 1.0f);
}

TEST(CanvasScaler, ExpandKeepsTheWholeReferenceOnAnyScreenAndFollowsAResize) {
    struct Case {
        int width, height;
        Vec2 canvas;  // canvas units
    };
    const Case cases[] = {
        {1280, 720, {1280, 720}},       {1920, 1080, {1280, 720}}, {800, 600, {1280, 960}},
        {2560, 1080, {1706.667f, 720}}, {1600, 500, {2304, 720}},  {720, 1280, {1280, 2275.556f}},
        {1280, 800, {1280, 800}},
    };
    test::EngineHarness engine;
    test::UIFixture ui;
    Scene& scene = engine.EmptyScene();
    GameObject& o = test::MakeCanvas(scene);
    auto& scaler = *o.GetComponent<CanvasScaler>();
    scaler.SetReferenceResolution({1280, 720});
    // Expand takes the smaller ratio: 800x600 has 0.625 and 0.8333, and dividing by 0.625 gives
    // 1280x960.
    scaler.SetMatchMode(ScreenMatchMode::Expand);
    const Canvas& canvas = *o.GetComponent<Canvas>();
    for (const Case& c : cases) {
        // No frame runs before the checks, so the canvas size must follow the screen at once.
        Screen::SetSize(c.width, c.height);  // as a window resized to it
        EXPECT_NEAR(canvas.Size().x, c.canvas.x, 1e-2f) << c.width << "x" << c.height;
        EXPECT_NEAR(canvas.Size().y, c.canvas.y, 1e-2f) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace hh
