/*
 * Covers the script that plays timed input from text, and the Input service it feeds. Parse turns
 * lines into events or gives a message with the line; Apply, called once a frame with the time
 * since the start, sends those that are due to Input. Input is a single shared instance and the
 * screen size is global too, so the tests reset what they touch.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/os/Screen.h"

namespace hh {
namespace {

TEST(InputScript, ReadsGoodLinesAndNamesTheFirstBadOne) {
    struct Case {
        const char* text;
        size_t events;      // when good
        const char* error;  // expected part of the message when bad; null when good
    };
    const Case cases[] = {
        {"0.5 gas down\n1.25 gas up\n", 2, nullptr},
        {"# a comment\n\n2 tap 640 360   # the middle\n3 back down\n", 2, nullptr},
        {"0 turbo down\n0 left down\n0 right up\n0 pause down\n0 confirm up\n", 5, nullptr},
        {"0 retry down\n0 up down\n0 down up\n0 fullscreen down\n4 resize 800x600\n", 5, nullptr},
        {"1 gas down\nsoon gas up\n", 0, "in.txt line 2: 'soon' is not a time"},
        {"-1 gas down\n", 0, "line 1: '-1' is not a time"},
        {"1 brake down\n", 0, "line 1: unknown control 'brake'"},
        {"1 gas\n", 0, "line 1: 'gas' must be followed by 'down' or 'up'"},
        {"1 gas down now\n", 0, "line 1: 'gas' must be followed"},
        {"1 gas pressed\n", 0, "line 1: 'gas' must be followed"},
        {"1 back up\n", 0, "line 1: 'back' is a press"},
        {"1 tap 10\n", 0, "line 1: a tap needs two numbers"},
        {"1 tap x 10\n", 0, "line 1: the tap position 'x 10' is not two numbers"},
        {"\n\n1.5\n", 0, "line 3: a control, 'tap' or 'resize' must follow the time"},
        {"1 resize 800\n", 0, "line 1: a resize needs a size such as 800x600"},
        {"1 resize 800x600x2\n", 0, "line 1: a resize needs a size"},
        {"1 resize 20x20\n", 0, "line 1: a resize needs a size"},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        const bool ok = script.Parse(c.text, "in.txt", error);
        EXPECT_EQ(ok, c.error == nullptr) << c.text;
        if (c.error) EXPECT_NE(error.find(c.error), std::string::npos) << error;
        else EXPECT_EQ(script.Events().size(), c.events) << c.text;
    }
}

TEST(InputScript, SendsEventsWhenTheirTimeComesWithTapsScaledToTheScreen) {
    // Twice the reference size each way, so the scripted tap at 100 50 must arrive at 200, 100.
    Screen::SetSize(2560, 1440);
    Input& input = Input::Instance();
    input.Reset();
    InputScript script;
    std::string error;
    // The 1.0 line stands before the 0.5 one, yet the tap has to come first: events go by time,
    // not by their place in the text.
    ASSERT_TRUE(script.Parse("1.0 gas down\n0.5 tap 100 50\n2 gas up\n2 back down\n2.5 resize 800x600\n2.5 left down\n",
                             "in.txt", error))
        << error;

    // BeginFrame goes before Apply, since it clears the pressed and released marks of the previous
    // frame; called after, it would wipe the ones just set.
    input.BeginFrame();
    // The time is absolute, not a step. At 0.4 the earliest event, at 0.5, is not yet due.
    script.Apply(0.4f, input);
    EXPECT_TRUE(input.Pointers().empty());

    input.BeginFrame();
    script.Apply(0.5f, input);
    ASSERT_EQ(input.Pointers().size(), 1u);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(input.Pointers()[0].position, (Vec2{200, 100}));
    EXPECT_TRUE(input.Pointers()[0].pressedThisFrame);

    input.BeginFrame();  // the tap lets go a frame later
    script.Apply(1.0f, input);
    EXPECT_TRUE(input.Pointers()[0].releasedThisFrame);
    EXPECT_TRUE(input.IsDown("gas"));
    EXPECT_TRUE(input.WasPressed("gas"));

    input.BeginFrame();
    script.Apply(2.0f, input);
    EXPECT_TRUE(input.Pointers().empty());
    EXPECT_TRUE(input.WasReleased("gas"));
    EXPECT_TRUE(input.WasPressed("back"));
    // Two events at 2.5 are still waiting.
    EXPECT_FALSE(script.Finished());

    input.BeginFrame();  // back is a press, not a hold
    EXPECT_FALSE(input.IsDown("back"));
    EXPECT_TRUE(input.WasReleased("back"));

    // A resize goes to the window; a scripted left tilts and moves the focus in windows, as the arrow does.
    Vec2 size;
    // The script does not resize anything itself: it hands the size to this callback, which the
    // earlier calls could leave out.
    script.Apply(2.5f, input, [&size](int w, int h) { size = {static_cast<float>(w), static_cast<float>(h)}; });
    EXPECT_EQ(size, (Vec2{800, 600}));
    EXPECT_TRUE(input.IsDown(Control::Left));
    EXPECT_TRUE(input.IsDown(Control::MenuLeft));
    EXPECT_TRUE(script.Finished());

    input.Reset();
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}

TEST(Input, PressesAndReleasesShowForOneFrameAndUnknownNamesAreRefused) {
    Input& input = Input::Instance();
    input.Reset();
    input.BeginFrame();
    EXPECT_TRUE(input.InjectControl("turbo", true));
    EXPECT_FALSE(input.InjectControl("nitro", true));
    EXPECT_TRUE(input.WasPressed(Control::Turbo));
    input.BeginFrame();
    EXPECT_TRUE(input.IsDown(Control::Turbo));
    EXPECT_FALSE(input.WasPressed(Control::Turbo));
    // Let go in the same frame in which it was still down: the release shows at once, without
    // another BeginFrame.
    input.InjectControl(Control::Turbo, false);
    EXPECT_FALSE(input.IsDown(Control::Turbo));
    EXPECT_TRUE(input.WasReleased(Control::Turbo));
    input.Reset();
}

}  // namespace
}  // namespace hh
