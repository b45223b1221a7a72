#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Controls.h"

namespace hh {

// Which keys and controller inputs drive each of the rebindable controls (gas, turbo, tilt back, tilt
// forward, pause, retry). Keys are SDL key codes; a player's choice replaces the defaults of that control
// on that device.
//
// Text form, as kept in the save: one binding a line, `<control> <key|pad> <name>`, for example
//     gas key Up
//     gas key W
//     gas pad righttrigger
//     pause pad start
// Controls are the script names (gas, turbo, left, right, pause, retry); key names are SDL's ("Up", "Space",
// "Left Shift", "Keypad 8"; the rest of the line, spaces included); pad names are SDL's controller names
// (a, b, x, y, back, guide, start, leftstick, rightstick, leftshoulder, rightshoulder, dpup, dpdown, dpleft,
// dpright, lefttrigger, righttrigger) and stick directions (leftx-, leftx+, lefty-, lefty+, rightx-, ...;
// y grows downward). A control and device missing from the text keep their defaults.
class InputBindings {
public:
    InputBindings();  // the defaults

    const std::vector<int>& Keys(Control c) const;
    const std::vector<PadInput>& Pads(Control c) const;
    bool HasKey(Control c, int key) const;
    bool HasPad(Control c, PadInput input) const;

    // Makes the key the control's only key. Another control that had it loses it; one left without any key
    // takes this control's former first key, so that no control is left unreachable.
    void BindKey(Control c, int key);
    void BindPad(Control c, PadInput input);
    void ResetToDefaults();

    // What the settings show: "UP / W", "RT / D-PAD UP"; "-" when nothing is bound. With `most` above 0,
    // only that many of the names (a hint on the screen shows the first).
    std::string DisplayName(Control c, InputDevice device, int most = 0) const;

    std::string Encode() const;
    // Starts from the defaults and applies the text. Good lines are used and bad ones skipped; false, with
    // `error` naming the first bad line, when there was one.
    bool Decode(const std::string& text, std::string& error);

    // SDL key codes and names; 0 for a name SDL does not know.
    static int KeyFromName(std::string_view name);
    static std::string KeyName(int key);
    static std::string KeyDisplayName(int key);
    static std::string_view PadName(PadInput input);
    static bool PadFromName(std::string_view name, PadInput& out);
    static std::string PadDisplayName(PadInput input);

private:
    static int Slot(Control c) { return static_cast<int>(c); }
    std::array<std::vector<int>, kBindableControlCount> keys_;
    std::array<std::vector<PadInput>, kBindableControlCount> pads_;
};

}  // namespace hh
