/*
 * Lays out widgets under a canvas and compares the resulting rectangles with ones worked out by
 * hand. A rectangle is tested in canvas units, which count up from the lower left, and in screen
 * pixels, which count down from the top. A UI fixture sets the screen size and has to exist before
 * the canvas is made. The tests go from plain placement to scale and rotation, then to a screen of
 * another resolution.
 */
#include <gtest/gtest.h>

#include "platform/ui/RectTransform.h"
#include "platform/scene/Transform.h"
#include "support/EngineHarness.h"
#include "UITestKit.h"

namespace hh {
namespace {

void ExpectRect(const UIRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST(RectTransform, AnchorsPivotPositionAndSizePlaceTheRectInsideItsParent) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        UIRect expected;  // canvas units of a 1280x720 canvas, origin lower left
    };
    // The parent is a 400x200 panel whose lower-left corner is at (100, 50).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
        {"offset from the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {100, 40}, {280, 110, 100, 40}},
        {"lower-left pivot at the lower-left anchor", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {50, 50}, {110, 55, 50, 50}},
        {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {80, 20}, {420, 230, 80, 20}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 55, 380, 190}},
        {"stretched across, fixed height, at the top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -10},
         {0, 30},
         {100, 210, 400, 30}},
        {"anchored across the right half", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {300, 50, 200, 200}},
    };
    test::EngineHarness engine;
    test::UIFixture ui;
    Scene& scene = engine.EmptyScene();
    GameObject& canvas = test::MakeCanvas(scene);
    auto& parent = *test::MakeWidget(scene, canvas, "panel", {0, 0}, {400, 200}).GetComponent<RectTransform>();
    // With anchors and pivot all at the lower left, the position below is simply the panel's
    // corner.
    parent.SetAnchors({0, 0}, {0, 0});
    parent.SetPivot({0, 0});
    parent.SetAnchoredPosition({100, 50});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& o = scene.CreateObject(c.what, &parent.Object());
        auto& rt = o.AddComponent<RectTransform>();
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetAnchoredPosition(c.position);
        rt.SetSizeDelta(c.sizeDelta);
        ExpectRect(rt.CanvasRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
        // Screen pixels run from the top: the same rect seen from the upper edge of a 720-pixel screen.
        ExpectRect(rt.ScreenRect(), c.expected.x, 720 - c.expected.y - c.expected.height, c.expected.width,
                   c.expected.height);
    }
}

TEST(RectTransform, ScaleAndRotationTurnAboutThePivotAndCarryTheChildren) {
    test::EngineHarness engine;
    test::UIFixture ui;
    Scene& scene = engine.EmptyScene();
    GameObject& canvas = test::MakeCanvas(scene);
    GameObject& hand = test::MakeWidget(scene, canvas, "hand", {0, 0}, {100, 20});
    auto& rt = *hand.GetComponent<RectTransform>();
    // The anchored position stays as it was, so the left end now sits at the canvas centre, (640,
    // 360).
    rt.SetPivot({0, 0.5f});  // turns about its left end, like a gauge hand
    GameObject& tip = test::MakeWidget(scene, hand, "tip", {50, 0}, {10, 10});

    hand.GetTransform().SetLocalRotation(90.0f);
    // A quarter turn stands the hand upright on its pivot: 100 high from y = 360, and 10 to either
    // side of x = 640.
    ExpectRect(rt.CanvasRect(), 630, 360, 20, 100);
    // The tip is 50 from the hand's middle and so 100 from the pivot, which the turn carries to y
    // = 460.
    const UIRect t = tip.GetComponent<RectTransform>()->CanvasRect();
    EXPECT_NEAR(t.Center().x, 640, 1e-3f);
    EXPECT_NEAR(t.Center().y, 460, 1e-3f);

    hand.GetTransform().SetLocalRotation(0.0f);
    hand.GetTransform().SetLocalScale(2.0f);
    ExpectRect(rt.CanvasRect(), 640, 340, 200, 40);
    // Scaled, the hand reaches x = 840; unscaled it would end at 740 and miss this point. The next
    // point lies just left of the pivot, which scaling leaves in place.
    EXPECT_TRUE(rt.ContainsScreenPoint({835, 360}));
    EXPECT_FALSE(rt.ContainsScreenPoint({635, 360}));
}

TEST(RectTransform, TheCanvasCoversTheScreenInCanvasUnits) {
    test::EngineHarness engine;
    test::UIFixture ui(2560, 1440);
    Scene& scene = engine.EmptyScene();
    GameObject& canvas = test::MakeCanvas(scene);
    GameObject& full = test::MakeWidget(scene, canvas, "full", {0, 0}, {0, 0});
    // The insets are left, bottom, right and top: 1280 - 10 - 30 is 1240 wide and 720 - 20 - 40 is
    // 660 high.
    full.GetComponent<RectTransform>()->SetStretch(10, 20, 30, 40);
    ExpectRect(full.GetComponent<RectTransform>()->CanvasRect(), 10, 20, 1240, 660);
    // Twice the reference resolution: every canvas unit is two pixels.
    ExpectRect(full.GetComponent<RectTransform>()->ScreenRect(), 20, 80, 2480, 1320);
    full.GetComponent<RectTransform>()->SetSize({100, 50});
    // The size changes about the pivot; the insets moved the pivot 10 units left and down of the centre.
    ExpectRect(full.GetComponent<RectTransform>()->CanvasRect(), 580, 325, 100, 50);
}

}  // namespace
}  // namespace hh
