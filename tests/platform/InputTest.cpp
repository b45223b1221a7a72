#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/input/Input.h"

namespace hh {
namespace {

int Key(const char* name) { return InputBindings::KeyFromName(name); }

// The input service with nothing held, the default bindings and a fresh frame.
struct InputFixture {
    Input& input = Input::Instance();
    int changes = 0;
    int listener = 0;
    InputFixture() {
        input.Reset();
        input.SetBindings(InputBindings());
        listener = input.OnBindingsChanged().Add([this] { ++changes; });
        input.BeginFrame();
    }
    ~InputFixture() {
        input.OnBindingsChanged().Remove(listener);
        input.SetBindings(InputBindings());
        input.Reset();
    }
};

TEST(Input, KeysAndControllerInputsDriveTheGameAndTheWindows) {
    InputFixture f;
    struct Case {
        const char* key;  // a key, or null for the controller input
        PadInput pad;
        std::vector<Control> down;  // what it holds
    };
    const Case cases[] = {
        {"Up", PadInput::A, {Control::Gas, Control::MenuUp}},
        {"Space", PadInput::A, {Control::Turbo, Control::Confirm}},
        {"Escape", PadInput::A, {Control::Pause, Control::Back}},
        {"R", PadInput::A, {Control::Retry}},
        {"Return", PadInput::A, {Control::Confirm}},
        {"F11", PadInput::A, {Control::FullScreen}},
        {nullptr, PadInput::A, {Control::Confirm}},
        {nullptr, PadInput::B, {Control::Back}},
        {nullptr, PadInput::Start, {Control::Pause}},
        {nullptr, PadInput::Y, {Control::Retry}},
        {nullptr, PadInput::RightTrigger, {Control::Gas}},
        {nullptr, PadInput::DpadUp, {Control::Gas, Control::MenuUp}},
        {nullptr, PadInput::LeftStickLeft, {Control::Left, Control::MenuLeft}},
        {nullptr, PadInput::LeftStickDown, {Control::MenuDown}},
    };
    for (const Case& c : cases) {
        f.input.BeginFrame();
        if (c.key) f.input.InjectKey(Key(c.key), true);
        else f.input.InjectPad(c.pad, true, 3);
        for (int i = 0; i < kControlCount; ++i) {
            const Control control = static_cast<Control>(i);
            const bool expected = std::find(c.down.begin(), c.down.end(), control) != c.down.end();
            EXPECT_EQ(f.input.IsDown(control), expected) << (c.key ? c.key : "pad") << " " << ControlName(control);
            EXPECT_EQ(f.input.WasPressed(control), expected);
        }
        EXPECT_TRUE(f.input.UsingKeysOrPad());
        EXPECT_EQ(f.input.LastKeysDevice(), c.key ? InputDevice::Keyboard : InputDevice::Gamepad);
        if (c.key) f.input.InjectKey(Key(c.key), false);
        else f.input.ControllerRemoved(3);  // pulled out while held: it lets go
        for (Control control : c.down) EXPECT_FALSE(f.input.IsDown(control)) << ControlName(control);
    }
    // Alt+Enter switches full screen and confirms nothing.
    f.input.BeginFrame();
    f.input.InjectKey(Key("Left Alt"), true);
    f.input.InjectKey(Key("Return"), true);
    EXPECT_TRUE(f.input.WasPressed(Control::FullScreen));
    EXPECT_FALSE(f.input.IsDown(Control::Confirm));
}

TEST(Input, AListenedKeyBecomesTheBindingAndPressesNothing) {
    InputFixture f;
    f.input.StartListening(Control::Turbo, InputDevice::Keyboard);
    f.input.InjectKey(Key("Up"), true);  // the gas key, taken for the turbo
    EXPECT_FALSE(f.input.IsListening());
    EXPECT_FALSE(f.input.IsDown(Control::Gas));
    EXPECT_FALSE(f.input.IsDown(Control::Turbo));
    f.input.InjectKey(Key("Up"), false);
    EXPECT_EQ(f.input.Bindings().DisplayName(Control::Turbo, InputDevice::Keyboard), "UP");
    EXPECT_EQ(f.input.Bindings().DisplayName(Control::Gas, InputDevice::Keyboard), "W");
    EXPECT_EQ(f.changes, 1);
    f.input.InjectKey(Key("Up"), true);
    EXPECT_TRUE(f.input.IsDown(Control::Turbo));
    f.input.InjectKey(Key("Up"), false);

    // Escape cancels; a controller input does not bind a keyboard control; F11 cannot be bound.
    f.input.StartListening(Control::Pause, InputDevice::Keyboard);
    f.input.InjectPad(PadInput::X, true);
    f.input.InjectKey(Key("F11"), true);
    EXPECT_TRUE(f.input.IsListening());
    f.input.InjectKey(Key("Escape"), true);
    EXPECT_FALSE(f.input.IsListening());
    EXPECT_EQ(f.input.Bindings().DisplayName(Control::Pause, InputDevice::Keyboard, 1), "ESCAPE");
    // A controller's B, which cannot bind a key, cancels too; awaiting the controller, B binds.
    f.input.StartListening(Control::Pause, InputDevice::Keyboard);
    f.input.InjectPad(PadInput::B, true);
    EXPECT_FALSE(f.input.IsListening());
    f.input.InjectPad(PadInput::B, false);
    f.input.StartListening(Control::Pause, InputDevice::Gamepad);
    f.input.InjectPad(PadInput::LeftShoulder, true);
    EXPECT_EQ(f.input.Bindings().DisplayName(Control::Pause, InputDevice::Gamepad), "LB");
    EXPECT_EQ(f.changes, 2);

    // A control held while the bindings change follows the new keys.
    f.input.InjectKey(Key("W"), true);
    EXPECT_TRUE(f.input.IsDown(Control::Gas));
    f.input.ResetBindingsToDefaults();
    EXPECT_TRUE(f.input.IsDown(Control::Gas));
    EXPECT_FALSE(f.input.IsDown(Control::Pause));  // the shoulder is the turbo's again, and not held
    EXPECT_EQ(f.changes, 3);
}

}  // namespace
}  // namespace hh
