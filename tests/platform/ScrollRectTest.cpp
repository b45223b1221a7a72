/*
 * Drives a horizontal scroll view through direct position calls and through simulated drags, and
 * reads the result from where the content ends up. The fixture builds a canvas, a viewport and a
 * wider content, then links the content to the scroll. Gliding and springing back happen as engine
 * frames run, so the tests step frames between a drag and its checks.
 */
#include <gtest/gtest.h>

#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIEventSystem.h"
#include "support/EngineHarness.h"
#include "UITestKit.h"

namespace hh {
namespace {

// A 400-unit viewport in the middle of the screen over a 1200-unit content: 800 units can scroll.
class ScrollRectTest : public ::testing::Test {
protected:
    ScrollRectTest() {
        GameObject& canvas = test::MakeCanvas(scene);
        GameObject& view = test::MakeWidget(scene, canvas, "view", {0, 0}, {400, 200});
        scroll = &view.AddComponent<ScrollRect>();
        content = &test::MakeImage(scene, view, "content", {0, 0}, {1200, 200}).Object();
        scroll->SetContent(content->GetComponent<RectTransform>());
    }
    float ContentX() const { return content->GetComponent<RectTransform>()->AnchoredPosition().x; }
    // Pointer positions are measured from the press point, not from the previous step: a drag of
    // -60 in 6 frames visits 630, 620 and so on to 580. A frame runs after each move, so the
    // motion is spread over time.
    void DragBy(float dx, int frames = 1) {
        scroll->BeginDrag({640, 360});
        for (int i = 1; i <= frames; ++i) {
            scroll->Drag({640 + dx * i / frames, 360});
            engine.Frames(1);
        }
        scroll->EndDrag();
    }

    // Members are set up in the order they are declared, and the scene comes from the engine, so
    // the engine must stay above it.
    test::EngineHarness engine;
    test::UIFixture ui;
    Scene& scene = engine.EmptyScene();
    ScrollRect* scroll = nullptr;
    GameObject* content = nullptr;
};

TEST_F(ScrollRectTest, NormalisedPositionRunsFromTheLeftEndToTheRightEnd) {
    struct Case {
        float normalised, contentX;
    };
    // The content's x is 400 - 800 * n: 0.25 gives 400 - 200 = 200.
    const Case cases[] = {{0.0f, 400.0f}, {0.5f, 0.0f}, {1.0f, -400.0f}, {0.25f, 200.0f}};
    for (const Case& c : cases) {
        scroll->SetNormalizedPosition({c.normalised, 0});
        EXPECT_NEAR(ContentX(), c.contentX, 1e-3f);
        EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), c.normalised, 1e-5f);
    }
    // Starts at a value no scroll position here takes, so a listener that is not called fails the
    // check.
    Vec2 reported{-1, -1};
    scroll->OnValueChanged().Add([&](Vec2 p) { reported = p; });
    scroll->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_NEAR(reported.x, 1.0f, 1e-5f);
}

TEST_F(ScrollRectTest, AFlickGlidesOnAndSlowsDown) {
    scroll->SetNormalizedPosition({0.5f, 0});
    DragBy(-60, 6);  // 10 units a frame
    const float released = ContentX();
    EXPECT_NEAR(released, -60.0f, 1e-3f);
    engine.Frames(1);
    const float firstStep = released - ContentX();
    EXPECT_GT(firstStep, 2.0f);
    engine.Frames(30);
    const float later = ContentX();
    engine.Frames(1);
    EXPECT_LT(later - ContentX(), firstStep) << "it slows down";
    engine.Seconds(5);
    // An exact zero means the glide has ended, not just become too slow to notice.
    EXPECT_EQ(scroll->Velocity(), (Vec2{}));
}

TEST_F(ScrollRectTest, ElasticEndsStretchLessThanTheDragAndSpringBack) {
    scroll->SetNormalizedPosition({0.0f, 0});
    scroll->BeginDrag({640, 360});
    // The content is already at its left end, 400, so the pointer's 200 units all pull past it and
    // must move it by less than that.
    scroll->Drag({840, 360});
    const float stretched = ContentX() - 400.0f;
    EXPECT_GT(stretched, 0.0f);
    EXPECT_LT(stretched, 200.0f);
    scroll->EndDrag();
    engine.Seconds(1);
    EXPECT_NEAR(ContentX(), 400.0f, 0.5f);

    scroll->SetMovementType(ScrollMovement::Clamped);
    // Unchecked, this would carry the content to about -1600; clamping holds it at the right end,
    // -400.
    DragBy(-2000);
    EXPECT_NEAR(ContentX(), -400.0f, 1e-3f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace hh
