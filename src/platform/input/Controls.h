#pragma once
#include <string_view>

namespace hh {

// The player's controls, whichever device they come from. The first six drive the game and can be rebound
// (InputBindings); the rest move through windows and are the same on every machine.
enum class Control {
    Gas,
    Turbo,
    Left,   // tilt back
    Right,  // tilt forward
    Pause,
    Retry,  // restart the section
    Back,
    Confirm,
    MenuUp,
    MenuDown,
    MenuLeft,
    MenuRight,
    FullScreen,
    FrameStats,  // the frame-time overlay (F3)
};
constexpr int kControlCount = 14;
constexpr int kBindableControlCount = 6;  // Gas to Retry
constexpr bool IsBindable(Control c) { return static_cast<int>(c) < kBindableControlCount; }
// Script and save names: "gas", "turbo", "left", "right", "pause", "retry", "back", "confirm", "up", "down",
// "menuleft", "menuright", "fullscreen", "framestats".
std::string_view ControlName(Control c);
bool ControlFromName(std::string_view name, Control& out);

enum class InputDevice { Keyboard, Gamepad };

// Buttons, stick directions and triggers of a game controller, named as SDL's controller database names them.
enum class PadInput {
    // clang-format off
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    LeftStickLeft, LeftStickRight, LeftStickUp, LeftStickDown,
    RightStickLeft, RightStickRight, RightStickUp, RightStickDown,
    LeftTrigger, RightTrigger,
    // clang-format on
};
constexpr int kPadInputCount = 25;

}  // namespace hh
