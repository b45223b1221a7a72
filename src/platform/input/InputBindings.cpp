/*
 * Keeps one ordered list of keys and one of controller inputs per rebindable control, fills them
 * with defaults, rebinds them and turns them into text and back. Lookups go through Keys and Pads,
 * which give an empty list for a control that cannot be rebound. BindKey and BindPad share the
 * template Take, which may edit other controls' lists as well; Decode replaces whole lists without
 * it. Order within a list matters: Take hands over the first entry, and DisplayName shows the
 * names in list order.
 */
#include "platform/input/InputBindings.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace hh {
namespace {

struct PadNames {
    PadInput input;
    std::string_view save;     // SDL's controller name, and a sign for stick directions
    std::string_view display;  // what the settings show
};
// Rows must stay in the order of the PadInput values, because PadName and PadDisplayName index the
// table with the enum value. The save names end up in stored bindings, so changing one makes
// Decode reject the old name.
constexpr PadNames kPadNames[kPadInputCount] = {
    {PadInput::A, "a", "A"},
    {PadInput::B, "b", "B"},
    {PadInput::X, "x", "X"},
    {PadInput::Y, "y", "Y"},
    {PadInput::Back, "back", "BACK"},
    {PadInput::Guide, "guide", "GUIDE"},
    {PadInput::Start, "start", "START"},
    {PadInput::LeftStick, "leftstick", "L3"},
    {PadInput::RightStick, "rightstick", "R3"},
    {PadInput::LeftShoulder, "leftshoulder", "LB"},
    {PadInput::RightShoulder, "rightshoulder", "RB"},
    {PadInput::DpadUp, "dpup", "D-PAD UP"},
    {PadInput::DpadDown, "dpdown", "D-PAD DOWN"},
    {PadInput::DpadLeft, "dpleft", "D-PAD LEFT"},
    {PadInput::DpadRight, "dpright", "D-PAD RIGHT"},
    {PadInput::LeftStickLeft, "leftx-", "LS LEFT"},
    {PadInput::LeftStickRight, "leftx+", "LS RIGHT"},
    {PadInput::LeftStickUp, "lefty-", "LS UP"},
    {PadInput::LeftStickDown, "lefty+", "LS DOWN"},
    {PadInput::RightStickLeft, "rightx-", "RS LEFT"},
    {PadInput::RightStickRight, "rightx+", "RS RIGHT"},
    {PadInput::RightStickUp, "righty-", "RS UP"},
    {PadInput::RightStickDown, "righty+", "RS DOWN"},
    {PadInput::LeftTrigger, "lefttrigger", "LT"},
    {PadInput::RightTrigger, "righttrigger", "RT"},
};

// Encode turns a slot number back into a Control, so the rebindable controls must hold the enum
// values from 0 to kBindableControlCount - 1.
int Slot(Control c) { return static_cast<int>(c); }

std::string Upper(std::string s) {
    // The step through unsigned char is needed because toupper is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

// Gives the input to c alone. With the defaults, binding R to gas removes R from retry, leaves
// retry empty, hands it gas's former first key Up, and ends with gas = {R}, so W is no longer
// bound.
template <class T>
void Take(std::array<std::vector<T>, kBindableControlCount>& lists, Control c, T input) {
    std::vector<T>& own = lists[Slot(c)];
    // Falls back to the input itself when the list is empty, which the test below reads as having
    // nothing to hand over.
    const T formerFirst = own.empty() ? input : own.front();
    for (int i = 0; i < kBindableControlCount; ++i) {
        if (i == Slot(c)) continue;
        std::vector<T>& other = lists[i];
        if (std::find(other.begin(), other.end(), input) == other.end()) continue;
        std::erase(other, input);
        // A control that still has another input gets no replacement; only an emptied one does.
        if (other.empty() && formerFirst != input) other.push_back(formerFirst);
    }
    own = {input};
}

}  // namespace

InputBindings::InputBindings() { ResetToDefaults(); }

void InputBindings::ResetToDefaults() {
    using P = PadInput;
    keys_[Slot(Control::Gas)] = {SDLK_UP, SDLK_w};
    keys_[Slot(Control::Turbo)] = {SDLK_SPACE, SDLK_LSHIFT, SDLK_RSHIFT};
    keys_[Slot(Control::Left)] = {SDLK_LEFT, SDLK_a};
    keys_[Slot(Control::Right)] = {SDLK_RIGHT, SDLK_d};
    keys_[Slot(Control::Pause)] = {SDLK_ESCAPE, SDLK_AC_BACK};
    keys_[Slot(Control::Retry)] = {SDLK_r};
    pads_[Slot(Control::Gas)] = {P::RightTrigger, P::DpadUp};
    pads_[Slot(Control::Turbo)] = {P::LeftShoulder, P::RightShoulder};
    pads_[Slot(Control::Left)] = {P::LeftStickLeft, P::DpadLeft};
    pads_[Slot(Control::Right)] = {P::LeftStickRight, P::DpadRight};
    pads_[Slot(Control::Pause)] = {P::Start};
    pads_[Slot(Control::Retry)] = {P::Y};
}

const std::vector<int>& InputBindings::Keys(Control c) const {
    // Static, so that the returned reference stays valid after the call. For a bindable control
    // the reference is to the live list and shows later rebinding.
    static const std::vector<int> none;
    return IsBindable(c) ? keys_[Slot(c)] : none;
}

const std::vector<PadInput>& InputBindings::Pads(Control c) const {
    static const std::vector<PadInput> none;
    return IsBindable(c) ? pads_[Slot(c)] : none;
}

bool InputBindings::HasKey(Control c, int key) const {
    const auto& keys = Keys(c);
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool InputBindings::HasPad(Control c, PadInput input) const {
    const auto& pads = Pads(c);
    return std::find(pads.begin(), pads.end(), input) != pads.end();
}

void InputBindings::BindKey(Control c, int key) {
    // An unbindable control has no slot in the arrays, so the check must come before Take.
    // SDLK_UNKNOWN is what KeyFromName gives for an unknown name.
    if (IsBindable(c) && key != SDLK_UNKNOWN) Take(keys_, c, key);
}

void InputBindings::BindPad(Control c, PadInput input) {
    if (IsBindable(c)) Take(pads_, c, input);
}

// Joins the names in list order through add, which ignores names once the limit is reached. The
// default gas keys give "UP / W" with most = 0 and "UP" with most = 1.
std::string InputBindings::DisplayName(Control c, InputDevice device, int most) const {
    std::string out;
    int count = 0;
    auto add = [&](const std::string& name) {
        if (most > 0 && count >= most) return;
        out += (out.empty() ? "" : " / ") + name;
        ++count;
    };
    if (device == InputDevice::Keyboard) {
        for (int key : Keys(c))
            if (key != SDLK_AC_BACK) add(KeyDisplayName(key));  // a phone's back key, on no keyboard
    } else {
        for (PadInput p : Pads(c)) add(PadDisplayName(p));
    }
    // Also covers a keyboard list that holds nothing but the skipped back key.
    return out.empty() ? "-" : out;
}

// Writes keys before controller inputs for each control, in list order, which Decode keeps. An
// empty list writes no line, so Decode would give that control its defaults on that device.
std::string InputBindings::Encode() const {
    std::string out;
    for (int i = 0; i < kBindableControlCount; ++i) {
        const std::string control(ControlName(static_cast<Control>(i)));
        for (int key : keys_[i]) out += control + " key " + KeyName(key) + "\n";
        for (PadInput p : pads_[i]) out += control + " pad " + std::string(PadName(p)) + "\n";
    }
    return out;
}

// Gathers the good lines in local lists first, so that the first line for a control replaces its
// defaults while later ones add to it. An input listed under two controls stays with both, since
// Take is not involved.
bool InputBindings::Decode(const std::string& text, std::string& error) {
    ResetToDefaults();
    error.clear();
    // Each (control, device) named in the text replaces its defaults, with every input listed for it.
    std::array<std::vector<int>, kBindableControlCount> keys;
    std::array<std::vector<PadInput>, kBindableControlCount> pads;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    auto bad = [&](const std::string& what) {
        // Later mistakes leave the message alone, so it keeps naming the first bad line.
        if (error.empty()) error = "line " + std::to_string(number) + ": " + what;
    };
    while (std::getline(lines, line)) {
        ++number;
        // getline removes just the newline; text with CRLF line ends would otherwise carry the
        // '\r' into the name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const size_t a = line.find(' ');
        // Cuts at the first two spaces only, so names may contain spaces: "gas key Left Shift" has
        // a = 3 and b = 7, and the name is "Left Shift". Without a first space b is npos too,
        // which the next test rejects.
        const size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
        if (b == std::string::npos || b + 1 >= line.size()) {
            bad("'" + line + "' is not '<control> <key|pad> <name>'");
            continue;
        }
        const std::string controlName = line.substr(0, a), device = line.substr(a + 1, b - a - 1),
                          name = line.substr(b + 1);
        Control c;
        if (!ControlFromName(controlName, c) || !IsBindable(c)) {
            bad("'" + controlName + "' is not a control that can be rebound");
            continue;
        }
        if (device == "key") {
            const int key = KeyFromName(name);
            // A key repeated for the same control is dropped silently and does not count as a bad
            // line.
            if (key == SDLK_UNKNOWN) bad("unknown key '" + name + "'");
            else if (std::find(keys[Slot(c)].begin(), keys[Slot(c)].end(), key) == keys[Slot(c)].end())
                keys[Slot(c)].push_back(key);
        } else if (device == "pad") {
            PadInput p;
            if (!PadFromName(name, p)) bad("unknown controller input '" + name + "'");
            else if (std::find(pads[Slot(c)].begin(), pads[Slot(c)].end(), p) == pads[Slot(c)].end())
                pads[Slot(c)].push_back(p);
        } else {
            bad("'" + device + "' is neither 'key' nor 'pad'");
        }
    }
    for (int i = 0; i < kBindableControlCount; ++i) {
        // Empty means no good line named this control and device, so the defaults set at the start
        // remain.
        if (!keys[i].empty()) keys_[i] = keys[i];
        if (!pads[i].empty()) pads_[i] = pads[i];
    }
    return error.empty();
}

// SDL needs a terminated C string, which a string_view does not promise, hence the copy.
int InputBindings::KeyFromName(std::string_view name) { return SDL_GetKeyFromName(std::string(name).c_str()); }

std::string InputBindings::KeyName(int key) { return SDL_GetKeyName(key); }

std::string InputBindings::KeyDisplayName(int key) {
    const std::string name = KeyName(key);
    return name.empty() ? "?" : Upper(name);
}

std::string_view InputBindings::PadName(PadInput input) { return kPadNames[static_cast<int>(input)].save; }

// Matches the save name exactly, including case; out is left untouched when nothing matches.
bool InputBindings::PadFromName(std::string_view name, PadInput& out) {
    for (const PadNames& p : kPadNames)
        if (p.save == name) {
            out = p.input;
            return true;
        }
    return false;
}

std::string InputBindings::PadDisplayName(PadInput input) {
    return std::string(kPadNames[static_cast<int>(input)].display);
}

}  // namespace hh
