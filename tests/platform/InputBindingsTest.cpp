#include <gtest/gtest.h>

#include <string>

#include "platform/input/InputBindings.h"

namespace hh {
namespace {

int Key(const char* name) { return InputBindings::KeyFromName(name); }

TEST(InputBindings, TheTextFormRoundTripsAndKeepsDefaultsForWhatItLeavesOut) {
    InputBindings b;
    b.BindKey(Control::Gas, Key("Keypad 8"));
    b.BindPad(Control::Turbo, PadInput::X);
    b.BindKey(Control::Retry, Key("Left Shift"));  // a name with a space, taken from the turbo
    InputBindings back;
    std::string error;
    ASSERT_TRUE(back.Decode(b.Encode(), error)) << error;
    EXPECT_EQ(back.Encode(), b.Encode());
    EXPECT_EQ(back.DisplayName(Control::Gas, InputDevice::Keyboard), "KEYPAD 8");
    EXPECT_EQ(back.DisplayName(Control::Turbo, InputDevice::Keyboard), "SPACE / RIGHT SHIFT");
    EXPECT_EQ(back.DisplayName(Control::Turbo, InputDevice::Gamepad), "X");

    // Only what the text names changes: the gas pad and every other control keep their defaults.
    InputBindings partial;
    ASSERT_TRUE(partial.Decode("gas key G\n\ngas key H\r\n", error)) << error;
    EXPECT_EQ(partial.DisplayName(Control::Gas, InputDevice::Keyboard), "G / H");
    EXPECT_EQ(partial.DisplayName(Control::Gas, InputDevice::Gamepad), "RT / D-PAD UP");
    EXPECT_EQ(partial.DisplayName(Control::Pause, InputDevice::Keyboard, 1), "ESCAPE");
    // A phone's back key pauses too, but is on no keyboard to show; stick directions read short.
    EXPECT_EQ(partial.DisplayName(Control::Pause, InputDevice::Keyboard), "ESCAPE");
    EXPECT_EQ(partial.DisplayName(Control::Left, InputDevice::Gamepad), "LS LEFT / D-PAD LEFT");
}

TEST(InputBindings, ABadLineIsNamedAndLeftOutWhileTheGoodOnesCount) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"gas key Up\nnitro key N\n", "line 2: 'nitro' is not a control"},
        {"back key B\n", "line 1: 'back' is not a control that can be rebound"},
        {"gas key NoSuchKey\n", "line 1: unknown key 'NoSuchKey'"},
        {"gas pad thumb\n", "line 1: unknown controller input 'thumb'"},
        {"gas mouse 1\n", "line 1: 'mouse' is neither 'key' nor 'pad'"},
        {"gas key\n", "line 1: 'gas key' is not '<control> <key|pad> <name>'"},
    };
    for (const Case& c : cases) {
        InputBindings b;
        b.BindKey(Control::Turbo, Key("T"));  // a decode starts from the defaults
        std::string error;
        EXPECT_FALSE(b.Decode(std::string(c.text) + "left key J\n", error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(b.DisplayName(Control::Left, InputDevice::Keyboard), "J") << c.text;
        EXPECT_EQ(b.DisplayName(Control::Turbo, InputDevice::Keyboard, 1), "SPACE") << c.text;
    }
}

TEST(InputBindings, AKeyTakenFromAnotherControlNeverLeavesThatOneWithout) {
    InputBindings b;
    b.BindKey(Control::Retry, Key("Space"));  // the turbo keeps its shift keys
    EXPECT_FALSE(b.HasKey(Control::Turbo, Key("Space")));
    EXPECT_TRUE(b.HasKey(Control::Turbo, Key("Left Shift")));
    b.BindKey(Control::Gas, Key("Space"));  // the retry's only key: the retry gets the gas's first key instead
    EXPECT_EQ(b.DisplayName(Control::Gas, InputDevice::Keyboard), "SPACE");
    EXPECT_EQ(b.DisplayName(Control::Retry, InputDevice::Keyboard), "UP");
    b.BindPad(Control::Pause, PadInput::Y);
    EXPECT_EQ(b.DisplayName(Control::Retry, InputDevice::Gamepad), "START");
    b.ResetToDefaults();
    EXPECT_EQ(b.Encode(), InputBindings().Encode());
}

}  // namespace
}  // namespace hh
