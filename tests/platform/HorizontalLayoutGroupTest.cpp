/*
 * Builds a canvas with a row of widgets, lets the engine run a frame so that the layout group
 * places them, and reads the resulting rectangles. One test covers the arithmetic of spacing,
 * padding and alignment, the other who owns the children's positions while the group is on or off.
 */
#include <gtest/gtest.h>

#include "platform/ui/HorizontalLayoutGroup.h"
#include "support/EngineHarness.h"
#include "UITestKit.h"

namespace hh {
namespace {

TEST(HorizontalLayoutGroup, LinesUpActiveChildrenWithSpacingPaddingAndAlignment) {
    struct Case {
        UIAlignment alignment;
        float firstLeft, firstBottom;  // canvas units inside the 500 x 200 group, from its lower-left corner
    };
    // Children 100 x 50, 60 x 80 and an inactive one; spacing 10, padding 20 left, 30 right, 15 top, 5 bottom.
    const Case cases[] = {
        {UIAlignment::UpperLeft, 20, 200 - 15 - 50},
        {UIAlignment::MiddleCenter, 20 + (450 - 170) * 0.5f, 5 + (180 - 50) * 0.5f},
        {UIAlignment::LowerRight, 20 + 450 - 170, 5},
    };
    // The padding leaves 450 x 180 and the two active children with their gap take 100 + 10 + 60 =
    // 170. For MiddleCenter the first starts at 20 + 140 = 160 from the left and 5 + 65 = 70 from
    // the bottom. Height is aligned child by child: the 50 counts here, not the taller neighbour's
    // 80.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        test::EngineHarness engine;
        test::UIFixture ui;
        Scene& scene = engine.EmptyScene();
        GameObject& canvas = test::MakeCanvas(scene);
        GameObject& row = test::MakeWidget(scene, canvas, "row", {0, 0}, {500, 200});
        auto& group = row.AddComponent<HorizontalLayoutGroup>();
        group.SetSpacing(10);
        group.SetPadding({20, 30, 15, 5});
        group.SetChildAlignment(c.alignment);
        auto& a = *test::MakeWidget(scene, row, "a", {0, 0}, {100, 50}).GetComponent<RectTransform>();
        // So wide that b would land far off if the inactive child took up room.
        test::MakeWidget(scene, row, "hidden", {0, 0}, {999, 50}).SetActive(false);
        auto& b = *test::MakeWidget(scene, row, "b", {0, 0}, {60, 80}).GetComponent<RectTransform>();
        b.SetPivot({0, 0});  // the pivot does not move the box
        engine.Frames(1);

        // Measured from the row's own corner, so where the row sits on the canvas does not matter.
        const UIRect rowRect = row.GetComponent<RectTransform>()->CanvasRect();
        const UIRect ra = a.CanvasRect(), rb = b.CanvasRect();
        EXPECT_NEAR(ra.x - rowRect.x, c.firstLeft, 1e-3f);
        EXPECT_NEAR(ra.y - rowRect.y, c.firstBottom, 1e-3f);
        EXPECT_NEAR(rb.x, ra.x + 100 + 10, 1e-3f);
        EXPECT_NEAR(ra.width, 100, 1e-3f);
        EXPECT_NEAR(rb.height, 80, 1e-3f);
    }
}

TEST(HorizontalLayoutGroup, SwitchedOffItLeavesTheChildrenWhereTheyAre) {
    test::EngineHarness engine;
    test::UIFixture ui;
    Scene& scene = engine.EmptyScene();
    GameObject& canvas = test::MakeCanvas(scene);
    GameObject& row = test::MakeWidget(scene, canvas, "row", {0, 0}, {400, 100});
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    auto& a = *test::MakeWidget(scene, row, "a", {0, 0}, {100, 100}).GetComponent<RectTransform>();
    test::MakeWidget(scene, row, "b", {0, 0}, {100, 100});
    engine.Frames(1);
    // A copy, so it keeps the group's placement while the child is moved below.
    const Vec2 placed = a.AnchoredPosition();

    group.SetEnabled(false);
    a.SetAnchoredPosition(placed + Vec2{0, 40});  // an animation moves it
    engine.Frames(3);
    EXPECT_EQ(a.AnchoredPosition(), (placed + Vec2{0, 40}));
    group.SetEnabled(true);
    // Switched on again, the group overwrites the moved position within one frame, though no size
    // or child has changed.
    engine.Frames(1);
    EXPECT_EQ(a.AnchoredPosition(), placed);
}

}  // namespace
}  // namespace hh
