#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/FocusGroup.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/input/Input.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "support/EngineHarness.h"
#include "UITestKit.h"

namespace hh {
namespace {

using Direction = FocusNavigator::Direction;

TEST(FocusNavigator, TheNearestButtonLiesAheadAndInLineWinsOverNearerOnesAside) {
    // A screen of two rows (pixels, y down):   [0]      [1]     [2]
    //                                               [3]          [4]
    const std::vector<UIRect> rects = {
        {100, 100, 100, 50}, {300, 100, 100, 50}, {500, 100, 100, 50}, {180, 300, 100, 50}, {520, 300, 100, 50}};
    struct Case {
        int from;
        Direction direction;
        int expected;  // index into rects, -1: nothing that way
    };
    const Case cases[] = {
        {0, Direction::Right, 1}, {1, Direction::Right, 2}, {2, Direction::Right, -1}, {0, Direction::Left, -1},
        {0, Direction::Down, 3},  {2, Direction::Down, 4},  {1, Direction::Down, 3},   {4, Direction::Up, 2},
        {3, Direction::Up, 0},    {3, Direction::Right, 4}, {4, Direction::Left, 3},   {0, Direction::Up, -1},
    };
    for (const Case& c : cases) {
        std::vector<UIRect> others;
        std::vector<int> index;
        for (int i = 0; i < static_cast<int>(rects.size()); ++i)
            if (i != c.from) {
                others.push_back(rects[i]);
                index.push_back(i);
            }
        const int found = FocusNavigator::Nearest(rects[c.from], others, c.direction);
        EXPECT_EQ(found < 0 ? -1 : index[found], c.expected)
            << "from " << c.from << " way " << static_cast<int>(c.direction);
    }

    // A wide button in line, further off, wins sideways over a near one a little below; going down, a
    // button that lies wholly before the one in line wins.
    const UIRect from{0, 0, 100, 100}, nearBelow{150, 110, 100, 100}, wideInLine{400, 0, 300, 100};
    EXPECT_EQ(FocusNavigator::Nearest(from, {nearBelow, wideInLine}, Direction::Right), 1);
    const UIRect justBelowAside{110, 120, 100, 60}, farBelowInLine{0, 400, 100, 100};
    EXPECT_EQ(FocusNavigator::Nearest(from, {farBelowInLine, justBelowAside}, Direction::Down), 1);
}

// A window of three buttons in a row, left to right, the middle one the default, over the scene's canvas.
struct WindowFixture {
    test::UIFixture ui;
    test::EngineHarness engine;
    GameObject* canvas = nullptr;
    std::vector<UIButton*> buttons;
    std::string clicks;
    int backs = 0;

    WindowFixture() {
        engine.UseInput();
        Scene& scene = engine.EmptyScene();
        canvas = &test::MakeCanvas(scene);
        window = &MakeWindow(scene, "window", {-300.0f, 0.0f}, 0);
    }
    FocusGroup* window = nullptr;

    FocusGroup& MakeWindow(Scene& scene, const std::string& name, Vec2 position, int priority) {
        GameObject& root = test::MakeWidget(scene, *canvas, name, position, {800.0f, 200.0f});
        std::vector<UIButton*> mine;
        for (int i = 0; i < 3; ++i) {
            GameObject& b = test::MakeWidget(scene, root, name + std::to_string(i), {-250.0f + 250.0f * i, 0.0f},
                                             {200.0f, 80.0f});
            b.AddComponent<UIImage>();
            auto& button = b.AddComponent<UIButton>();
            const std::string label = name.substr(0, 1) + std::to_string(i);
            button.AddListener([this, label] { clicks += label + " "; });
            mine.push_back(&button);
            buttons.push_back(&button);
        }
        auto& group = root.AddComponent<FocusGroup>();
        group.priority = priority;
        group.SetButtons(mine);
        group.SetDefaultButton(mine[1]);
        group.SetBackAction([this] { ++backs; });
        return group;
    }
};

TEST(FocusNavigator, ArrowsMoveTheFocusConfirmPressesAndBackGoesBack) {
    WindowFixture f;
    f.engine.Frames(1);
    EXPECT_EQ(FocusNavigator::Instance().Front(), f.window);
    EXPECT_EQ(FocusNavigator::Instance().Focused(), f.buttons[1]);  // the default
    EXPECT_FALSE(FocusNavigator::Instance().HighlightShown());      // nobody has used a key yet

    f.engine.Press(Control::MenuRight);  // the first press only shows where the focus is
    EXPECT_TRUE(FocusNavigator::Instance().HighlightShown());
    EXPECT_EQ(FocusNavigator::Instance().Focused(), f.buttons[1]);
    f.engine.Press(Control::MenuRight);
    EXPECT_EQ(FocusNavigator::Instance().Focused(), f.buttons[2]);
    f.engine.Press(Control::MenuRight);  // nothing further right
    EXPECT_EQ(FocusNavigator::Instance().Focused(), f.buttons[2]);
    f.engine.Press(Control::Confirm);
    f.engine.Press(Control::Back);
    EXPECT_EQ(f.clicks, "w2 ");
    EXPECT_EQ(f.backs, 1);

    // A held direction repeats after a pause; a locked button is passed over.
    f.buttons[1]->SetInteractable(false);
    f.engine.Hold(Control::MenuLeft, true);
    f.engine.Frames(1);
    EXPECT_EQ(FocusNavigator::Instance().Focused(), f.buttons[0]);

    // The mouse hides the highlight again.
    f.engine.Next([](Input& in) { in.InjectTap({5.0f, 5.0f}); });
    f.engine.Frames(2);
    EXPECT_FALSE(FocusNavigator::Instance().HighlightShown());
    EXPECT_EQ(FocusNavigator::Instance().HighlightTarget(), nullptr);
}

TEST(FocusNavigator, AHeldDirectionRepeatsInRealTime) {
    WindowFixture f;
    f.buttons[1]->SetInteractable(false);
    f.engine.Press(Control::MenuUp);  // shows the highlight
    f.buttons[1]->SetInteractable(true);
    f.window->Focus(f.buttons[0]);
    f.engine.Hold(Control::MenuRight, true);
    f.engine.Frames(1);
    EXPECT_EQ(FocusNavigator::Instance().Focused(), f.buttons[1]);
    f.engine.Seconds(FocusNavigator::kRepeatDelay * 0.8f);
    EXPECT_EQ(FocusNavigator::Instance().Focused(), f.buttons[1]);
    f.engine.Seconds(FocusNavigator::kRepeatDelay * 0.3f);
    EXPECT_EQ(FocusNavigator::Instance().Focused(), f.buttons[2]);
}

TEST(FocusNavigator, TheWindowInFrontTakesTheKeysAndTheOneBelowKeepsItsFocus) {
    WindowFixture f;
    Scene& scene = *f.engine.scenes.ActiveScene();
    f.engine.Press(Control::MenuLeft);
    f.engine.Press(Control::MenuLeft);
    ASSERT_EQ(FocusNavigator::Instance().Focused(), f.buttons[0]);

    // A window of a higher priority opened earlier stays in front of one opened later at priority 0.
    FocusGroup& dialog = f.MakeWindow(scene, "dialog", {300.0f, 200.0f}, 5);
    f.engine.Frames(1);
    FocusGroup& later = f.MakeWindow(scene, "later", {300.0f, -200.0f}, 0);
    f.engine.Frames(1);
    EXPECT_EQ(FocusNavigator::Instance().Front(), &dialog);
    EXPECT_EQ(FocusNavigator::Instance().Focused(), dialog.DefaultButton());
    f.engine.Press(Control::Confirm);
    EXPECT_EQ(f.clicks, "d1 ");

    dialog.Object().SetActive(false);
    f.engine.Frames(1);
    EXPECT_EQ(FocusNavigator::Instance().Front(), &later);  // the later of the two at priority 0
    later.Object().SetActive(false);
    f.engine.Frames(1);
    EXPECT_EQ(FocusNavigator::Instance().Focused(), f.buttons[0]);  // where it was

    // A window that slides away stops taking keys as it leaves its place.
    RectTransform& rt = *f.window->Object().GetComponent<RectTransform>();
    f.window->SetOpenWhen(FocusGroup::RestingAt(rt, {-300.0f, 0.0f}));
    rt.SetAnchoredPosition({-300.0f, -40.0f});
    f.engine.Press(Control::Confirm);
    EXPECT_EQ(f.clicks, "d1 ");
    EXPECT_FALSE(FocusNavigator::Instance().HasFrontWindow());
}

TEST(FocusNavigator, ConfirmWithNoButtonToFocusRunsTheWindowsConfirmAction) {
    WindowFixture f;
    int skips = 0;
    f.window->SetConfirmAction([&skips] { ++skips; });
    for (UIButton* b : f.buttons) b->SetInteractable(false);
    f.engine.Press(Control::Confirm);
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(FocusNavigator::Instance().Focused(), nullptr);
    f.buttons[2]->SetInteractable(true);  // the count-up ended: the focus goes to what can take it
    f.engine.Press(Control::Confirm);
    EXPECT_EQ(f.clicks, "w2 ");
    EXPECT_EQ(skips, 1);
}

TEST(FocusNavigator, LockedChoicesArePassedOverAndTheWindowHearsWhereTheFocusWent) {
    WindowFixture f;
    Scene& scene = *f.engine.scenes.ActiveScene();
    bool middleUsable = false;
    GameObject& root = test::MakeWidget(scene, *f.canvas, "picker", {0.0f, 200.0f}, {800.0f, 200.0f});
    std::vector<UIButton*> row;
    for (int i = 0; i < 3; ++i) {
        GameObject& b = test::MakeWidget(scene, root, "p" + std::to_string(i), {-250.0f + 250.0f * i, 0.0f},
                                         {200.0f, 80.0f});
        b.AddComponent<UIImage>();
        row.push_back(&b.AddComponent<UIButton>());
    }
    auto& picker = root.AddComponent<FocusGroup>();
    picker.priority = 1;
    picker.AddButton(row[0]);
    picker.AddButton(row[1], [&middleUsable] { return middleUsable; });  // shown, interactable, locked
    picker.AddButton(row[2]);
    UIButton* opensOn = row[1];
    picker.SetDefaultButton([&opensOn] { return opensOn; });
    std::vector<UIButton*> moves;
    picker.SetFocusMovedAction([&moves](UIButton& b) { moves.push_back(&b); });

    // The locked default gives way to the first button that can take the focus.
    f.engine.Press(Control::MenuDown);
    EXPECT_EQ(FocusNavigator::Instance().Focused(), row[0]);
    f.engine.Press(Control::MenuRight);
    EXPECT_EQ(FocusNavigator::Instance().Focused(), row[2]);
    middleUsable = true;
    f.engine.Press(Control::MenuLeft);
    EXPECT_EQ(FocusNavigator::Instance().Focused(), row[1]);
    EXPECT_EQ(moves, (std::vector<UIButton*>{row[2], row[1]}));
    middleUsable = false;
    f.engine.Frames(1);
    EXPECT_EQ(FocusNavigator::Instance().HighlightTarget(), &row[0]->Object());

    // Opened again, it asks which button to start on.
    opensOn = row[2];
    root.SetActive(false);
    f.engine.Frames(1);
    root.SetActive(true);
    f.engine.Frames(1);
    EXPECT_EQ(FocusNavigator::Instance().Focused(), row[2]);

    // A window with an order of its own: up from the last leads to the first; other ways as they stand.
    picker.SetNavigation([&row](UIButton& from, FocusDirection way) -> UIButton* {
        return &from == row[2] && way == FocusDirection::Up ? row[0] : nullptr;
    });
    f.engine.Press(Control::MenuUp);
    EXPECT_EQ(FocusNavigator::Instance().Focused(), row[0]);
    EXPECT_EQ(moves.back(), row[0]);
    f.engine.Press(Control::MenuRight);
    EXPECT_EQ(FocusNavigator::Instance().Focused(), row[2]);  // the middle one is still locked
}

}  // namespace
}  // namespace hh
