/*
 * Checks how pointers find widgets and what widgets make of them: which one is hit, when a press
 * is a hold, a tap or a drag, and which pointers are withheld from the game world. Most tests call
 * the event system directly with pointer ids and pixels; the last goes through the input service,
 * where each frame needs BeginFrame, then injected pointers, then ProcessInput. Widgets are placed
 * in canvas units around the screen centre, and At turns such a point into pixels, flipping y.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/input/Input.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEventSystem.h"
#include "support/EngineHarness.h"
#include "UITestKit.h"

namespace hh {
namespace {

// Pixels of a 1280x720 screen for a point given in canvas units from the screen centre.
Vec2 At(float x, float y) { return {640 + x, 360 - y}; }

// Hears taps through the behaviour hook and not through a button's listeners, so it also works on
// an object that has no button.
struct TapCounter : Behaviour {
    int taps = 0;
    void OnTap() override { ++taps; }
};

class UIEventSystemTest : public ::testing::Test {
protected:
    UIButton& Button(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size = {100, 100}) {
        UIImage& image = test::MakeImage(scene, parent, name, pos, size);
        return image.Object().AddComponent<UIButton>();
    }
    // An empty result means that nothing was hit.
    std::string HitName(Vec2 pixel) {
        UIEventSystem::Hit hit = UIEventSystem::Raycast(pixel);
        return hit ? hit.target->Name() : "";
    }

    // Members are initialised in this order and destroyed in reverse. The engine must come before
    // the scene it creates, and the scene before its canvas.
    test::EngineHarness engine;
    test::UIFixture ui;
    Scene& scene = engine.EmptyScene();
    GameObject& canvas = test::MakeCanvas(scene);
    UIEventSystem events;
};

TEST_F(UIEventSystemTest, HitsTheTopmostInteractableWidget) {
    UIButton& back = Button(canvas, "back", {0, 0}, {300, 300});
    UIButton& front = Button(canvas, "front", {0, 0});
    test::MakeImage(scene, canvas, "label", {0, 0}, {100, 100}).SetRaycastTarget(false);
    EXPECT_EQ(HitName(At(0, 0)), "front") << "later siblings are on top; non-targets are transparent";
    // At x = 120 the point is outside the front button, which reaches 50 from the centre, but
    // inside the back one, which reaches 150.
    EXPECT_EQ(HitName(At(120, 0)), "back");
    EXPECT_EQ(HitName(At(400, 0)), "");

    front.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(HitName(At(0, 0)), "back");
    front.GetTransform().SetAsLastSibling();

    front.SetInteractable(false);
    EXPECT_EQ(HitName(At(0, 0)), "back") << "a dimmed button lets the touch through";
    front.SetInteractable(true);
    front.Object().SetActive(false);
    EXPECT_EQ(HitName(At(0, 0)), "back");
    front.Object().SetActive(true);

    // A child graphic belongs to its button; a canvas with a higher sort order lies over everything.
    test::MakeImage(scene, front.Object(), "icon", {0, 0}, {50, 50});
    // The hit is reported as the button that owns the icon, not as the icon that lies under the
    // pointer.
    EXPECT_EQ(HitName(At(0, 0)), "front");
    GameObject& overlay = test::MakeCanvas(scene, "overlay", 5);
    test::MakeImage(scene, overlay, "fader", {0, 0}, {2000, 2000});
    EXPECT_EQ(HitName(At(0, 0)), "fader");
    overlay.GetComponent<Canvas>()->SetSortOrder(-1);
    EXPECT_EQ(HitName(At(0, 0)), "front");
    (void)back;
}

TEST_F(UIEventSystemTest, TwoFingersHoldTwoButtonsAndKeysHoldThemToo) {
    UIButton& gas = Button(canvas, "gas", {400, -200});
    UIButton& left = Button(canvas, "left", {-400, -200});
    int gasPresses = 0, gasReleases = 0, gasTaps = 0;
    gas.OnPress().Add([&] { ++gasPresses; });
    gas.OnRelease().Add([&] { ++gasReleases; });
    gas.AddListener([&] { ++gasTaps; });

    EXPECT_TRUE(events.PointerDown(1, At(400, -200)));
    EXPECT_TRUE(events.PointerDown(2, At(-400, -200)));
    EXPECT_TRUE(gas.IsHeld());
    EXPECT_TRUE(left.IsHeld());
    // Finger and key are separate holds on one button. The key joining does not count as another
    // press, and the release is reported when the last of the two lets go, so both counts end at
    // 1.
    gas.SetHeldByKey(true);  // the keyboard joins the finger
    events.PointerUp(2, At(-400, -200));
    EXPECT_FALSE(left.IsHeld());
    EXPECT_TRUE(gas.IsHeld());

    // Sliding off and lifting releases the hold without a tap; the key still holds it.
    events.PointerMove(1, At(0, 0));
    events.PointerUp(1, At(0, 0));
    EXPECT_TRUE(gas.IsHeld());
    gas.SetHeldByKey(false);
    EXPECT_FALSE(gas.IsHeld());
    EXPECT_EQ(gasPresses, 1);
    EXPECT_EQ(gasReleases, 1);
    EXPECT_EQ(gasTaps, 0);

    // Switching the button off in the middle of a hold releases it.
    events.PointerDown(3, At(400, -200));
    // The release comes at once, without waiting for pointer 3 to be lifted.
    gas.Object().SetActive(false);
    EXPECT_FALSE(gas.IsHeld());
    EXPECT_EQ(gasReleases, 2);
}

TEST_F(UIEventSystemTest, ATapIsAPressAndReleaseOverTheSameWidget) {
    UIButton& play = Button(canvas, "play", {0, 0});
    UIButton& map = Button(canvas, "map", {300, 0});
    auto& counter = play.Object().AddComponent<TapCounter>();
    auto& skip = test::MakeImage(scene, canvas, "skip", {-300, 0}, {100, 100}).Object().AddComponent<TapCounter>();
    int clicks = 0;
    const int id = play.AddListener([&] { ++clicks; });

    events.PointerDown(0, At(0, 0));
    // The pointer may move between press and release, as long as it is still over the same widget.
    events.PointerUp(0, At(10, 10));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(counter.taps, 1);

    events.PointerDown(0, At(0, 0));
    events.PointerUp(0, At(300, 0));  // released over another button
    events.PointerDown(0, At(300, 0));
    map.SetInteractable(false);
    events.PointerUp(0, At(300, 0));
    play.RemoveListener(id);
    // With its listener removed the button no longer counts a click, but the behaviour on the same
    // object still gets the tap, its second.
    events.PointerDown(0, At(0, 0));
    events.PointerUp(0, At(0, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(counter.taps, 2);

    play.RemoveAllListeners();
    play.SetInteractable(false);
    play.Click();
    events.PointerDown(0, At(-300, 0));
    events.PointerUp(0, At(-300, 0));
    EXPECT_EQ(skip.taps, 1) << "a plain image takes taps for its behaviours";
}

TEST_F(UIEventSystemTest, DraggingAScrollViewCancelsTheTapAndItsContentIsClippedToTheViewport) {
    GameObject& view = test::MakeWidget(scene, canvas, "view", {0, 0}, {400, 200});
    auto& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = test::MakeWidget(scene, view, "content", {0, 0}, {1200, 200});
    content.AddComponent<UIImage>();
    scroll.SetContent(content.GetComponent<RectTransform>());
    UIButton& point = Button(content, "checkpoint", {0, 0}, {50, 50});
    int clicks = 0;
    point.AddListener([&] { ++clicks; });

    events.PointerDown(4, At(0, 0));
    events.PointerMove(4, At(-5, 0));  // below the drag threshold: still a press
    EXPECT_TRUE(point.IsHeld());
    // This move passes the threshold and turns the press into a drag, which takes the hold away
    // from the button.
    events.PointerMove(4, At(-60, 0));
    events.PointerMove(4, At(-100, 0));
    EXPECT_FALSE(point.IsHeld());
    EXPECT_TRUE(scroll.IsDragging());
    events.PointerUp(4, At(-100, 0));
    EXPECT_EQ(clicks, 0);
    // The content has moved by the 40 units from -60 to -100. The distance covered before the drag
    // began is not made up, or this would be -100.
    EXPECT_NEAR(content.GetComponent<RectTransform>()->AnchoredPosition().x, -40.0f, 1e-3f);

    // The content reaches beyond the viewport, but only the part inside it can be hit.
    EXPECT_EQ(HitName(At(150, 0)), "content");
    EXPECT_EQ(HitName(At(300, 0)), "");
}

TEST_F(UIEventSystemTest, PointersFromTheInputServiceReachTheWidgetsAndAreTakenFromTheWorld) {
    UIButton& pause = Button(canvas, "pause", {0, 0});
    int clicks = 0;
    pause.AddListener([&] { ++clicks; });
    Input& input = Input::Instance();
    // The input service is shared by the whole process, so it is reset here and again at the end
    // to keep pointers from leaking between tests.
    input.Reset();

    input.BeginFrame();
    input.InjectPointer(1, At(0, 0), true);
    input.InjectPointer(2, At(500, 300), true);  // on no widget: the world's
    events.ProcessInput(input);
    EXPECT_TRUE(pause.IsHeld());
    EXPECT_TRUE(input.FindPointer(1)->consumed);
    EXPECT_FALSE(input.FindPointer(2)->consumed);

    input.BeginFrame();
    input.InjectPointer(1, At(5, 5), false);
    events.ProcessInput(input);
    EXPECT_FALSE(pause.IsHeld());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(input.FindPointer(1)->consumed) << "the world must not see the release either";

    input.BeginFrame();
    input.InjectTap(At(0, 0));  // a scripted tap: down now, up on the next frame
    events.ProcessInput(input);
    // Nothing is injected in this frame; the release of the scripted tap comes from the input
    // service itself.
    input.BeginFrame();
    events.ProcessInput(input);
    EXPECT_EQ(clicks, 2);
    input.Reset();
}

}  // namespace
}  // namespace hh
