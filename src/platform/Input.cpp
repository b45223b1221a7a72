/*
 * Turns SDL events and scripted input into controls and pointers that the game polls. Each control
 * keeps its keys, controller bits and scripted state apart, and Recompute merges them into one
 * down state and raises the pressed and released edges. BeginFrame has to run before a frame's
 * events are handled or injected, because it clears the last frame's edges and drops lifted
 * pointers. Injected input takes the same paths as real input, so readers cannot tell them apart.
 */
#include "platform/Input.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Screen.h"

namespace hh {

namespace {

// The order must match the values of Control, since names and controls are converted by position.
constexpr std::array<std::string_view, kControlCount> kNames{"gas", "turbo", "left", "right", "pause", "back", "confirm"};

int Index(Control c) { return static_cast<int>(c); }

// Controller inputs, one bit each, so that two of them holding one control need both let go.
enum PadBit : unsigned {
    kTrigger = 1u << 0,
    kStickLeft = 1u << 1,
    kStickRight = 1u << 2,
    // The left shoulder, SDL button 9, gets bit 12, clear of the three axis bits below.
    kButtonBase = 3,  // bit kButtonBase + SDL button number
};

constexpr float kTriggerOn = 0.35f;
constexpr float kStickOn = 0.5f;

// Fills out with the controls of a key and returns false for an unmapped one. The array needs two
// places because Escape and the Android back key act as both Back and Pause.
bool KeyControls(SDL_Keycode key, Control out[2], int& count) {
    count = 0;
    switch (key) {
        case SDLK_UP: case SDLK_w: out[count++] = Control::Gas; break;
        case SDLK_LEFT: case SDLK_a: out[count++] = Control::Left; break;
        case SDLK_RIGHT: case SDLK_d: out[count++] = Control::Right; break;
        case SDLK_SPACE: case SDLK_LSHIFT: case SDLK_RSHIFT: out[count++] = Control::Turbo; break;
        case SDLK_ESCAPE: case SDLK_AC_BACK: out[count++] = Control::Back; out[count++] = Control::Pause; break;
        case SDLK_RETURN: case SDLK_KP_ENTER: out[count++] = Control::Confirm; break;
        default: break;
    }
    return count > 0;
}

bool PadButtonControl(Uint8 button, Control& out) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = Control::Turbo; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = Control::Left; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = Control::Right; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out = Control::Gas; return true;
        case SDL_CONTROLLER_BUTTON_B: case SDL_CONTROLLER_BUTTON_BACK: out = Control::Back; return true;
        case SDL_CONTROLLER_BUTTON_START: out = Control::Pause; return true;
        case SDL_CONTROLLER_BUTTON_A: out = Control::Confirm; return true;
        default: return false;
    }
}

// Window coordinates to drawable pixels (they differ on high-DPI screens).
Vec2 ToPixels(Uint32 windowId, int x, int y) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    int ww = 0, wh = 0;
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    // Without a usable window size the point is passed on unscaled, which also avoids dividing by
    // zero. Otherwise x 100 in an 800 wide window with 1600 drawable pixels becomes 200.
    if (ww <= 0 || wh <= 0) return {static_cast<float>(x), static_cast<float>(y)};
    return {x * static_cast<float>(Screen::Width()) / ww, y * static_cast<float>(Screen::Height()) / wh};
}

}  // namespace

Input& Input::Instance() {
    static Input input;
    return input;
}

bool Input::ParseControl(std::string_view name, Control& out) {
    for (int i = 0; i < kControlCount; ++i)
        if (kNames[i] == name) {
            out = static_cast<Control>(i);
            return true;
        }
    return false;
}

std::string_view Input::NameOf(Control control) { return kNames[Index(control)]; }

bool Input::IsDown(Control c) const { return controls_[Index(c)].down; }
bool Input::WasPressed(Control c) const { return controls_[Index(c)].pressed; }
bool Input::WasReleased(Control c) const { return controls_[Index(c)].released; }

bool Input::IsDown(std::string_view name) const {
    Control c;
    // An unknown name reads as not down; the && keeps the unset control from being used.
    return ParseControl(name, c) && IsDown(c);
}
bool Input::WasPressed(std::string_view name) const {
    Control c;
    return ParseControl(name, c) && WasPressed(c);
}
bool Input::WasReleased(std::string_view name) const {
    Control c;
    return ParseControl(name, c) && WasReleased(c);
}

// The result points into the pointer list, so it is good only until a pointer is added or removed.
const Pointer* Input::FindPointer(int id) const {
    for (const Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void Input::ConsumePointer(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) p.consumed = true;
}

void Input::Recompute(Control c) {
    ControlState& s = controls_[Index(c)];
    // With a key and the stick both holding Gas, letting go of one changes nothing and raises no
    // edge. Edges are only added here, so a press and release within one frame leaves both set
    // with down false.
    const bool down = s.keysHeld > 0 || s.padBits != 0 || s.scripted;
    if (down && !s.down) s.pressed = true;
    if (!down && s.down) s.released = true;
    s.down = down;
}

void Input::SetPadBit(Control c, unsigned bit, bool down) {
    ControlState& s = controls_[Index(c)];
    if (down) s.padBits |= bit;
    else s.padBits &= ~bit;
    Recompute(c);
}

void Input::InjectControl(Control c, bool down) {
    ControlState& s = controls_[Index(c)];
    s.scripted = down;
    // A scripted Back lets go by itself in the next BeginFrame; other controls stay down until
    // injected as up.
    s.releaseNextFrame = down && c == Control::Back;
    Recompute(c);
}

bool Input::InjectControl(std::string_view name, bool down) {
    Control c;
    if (!ParseControl(name, c)) return false;
    InjectControl(c, down);
    return true;
}

void Input::PointerDown(int id, Vec2 pixel) {
    // A pointer that is already down (a lost up event) starts over.
    std::erase_if(pointers_, [id](const Pointer& p) { return p.id == id; });
    Pointer p;
    p.id = id;
    p.position = p.pressPosition = pixel;
    p.down = p.pressedThisFrame = true;
    pointers_.push_back(p);
}

void Input::PointerMove(int id, Vec2 pixel) {
    // Moves count only while the pointer is down, so a hovering mouse creates or shifts nothing.
    for (Pointer& p : pointers_)
        if (p.id == id && p.down) p.position = pixel;
}

void Input::PointerUp(int id, Vec2 pixel) {
    for (Pointer& p : pointers_)
        if (p.id == id && p.down) {
            p.position = pixel;
            // The entry stays in the list so that the release can be read this frame; the next
            // BeginFrame removes it.
            p.down = false;
            p.releasedThisFrame = true;
        }
}

void Input::InjectPointer(int id, Vec2 pixel, bool down) {
    if (down) PointerDown(id, pixel);
    else PointerUp(id, pixel);
}

void Input::InjectTap(Vec2 pixel) {
    // A fresh id per tap keeps several taps in one frame apart.
    const int id = nextTapId_++;
    PointerDown(id, pixel);
    tapsToRelease_.push_back(id);
}

void Input::InjectFocus(bool focused) {
    // Losing and regaining focus in one frame still reports a change, though the state ends as it
    // began.
    if (focused != focused_) focusChanged_ = true;
    focused_ = focused;
}

void Input::BeginFrame() {
    // Must come before the scripted taps are released below, or their entries would vanish before
    // anyone saw the release.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.down; });
    for (Pointer& p : pointers_) p.pressedThisFrame = false;
    // Cleared before the scripted Back release below, whose released edge belongs to the new
    // frame.
    for (ControlState& s : controls_) s.pressed = s.released = false;
    focusChanged_ = false;
    // Scripted taps and back presses were held for one whole frame; let go now.
    for (int id : tapsToRelease_)
        if (const Pointer* p = FindPointer(id)) PointerUp(id, p->position);
    tapsToRelease_.clear();
    for (int i = 0; i < kControlCount; ++i)
        if (controls_[i].releaseNextFrame) {
            controls_[i].releaseNextFrame = false;
            controls_[i].scripted = false;
            Recompute(static_cast<Control>(i));
        }
}

void Input::HandleEvent(const void* nativeEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(nativeEvent);
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats come without matching key-ups, so counting them would leave the control
            // stuck down.
            if (e.key.repeat) break;
            Control cs[2];
            int n = 0;
            if (!KeyControls(e.key.keysym.sym, cs, n)) break;
            for (int i = 0; i < n; ++i) {
                ControlState& s = controls_[Index(cs[i])];
                // Counts the held keys of a control: W and Up together make 2. The floor of 0
                // absorbs a key-up whose key-down was not counted, such as after Reset.
                s.keysHeld = std::max(0, s.keysHeld + (e.type == SDL_KEYDOWN ? 1 : -1));
                Recompute(cs[i]);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report touches as mouse events; these are skipped because the finger
            // events below already cover them.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                PointerDown(0, ToPixels(e.button.windowID, e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                PointerUp(0, ToPixels(e.button.windowID, e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) PointerMove(0, ToPixels(e.motion.windowID, e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Finger ids are small per touch; keep them apart from the mouse.
            const int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xffff);
            // SDL gives finger positions as 0 to 1 of the window, so they are scaled straight to
            // drawable pixels.
            const Vec2 pixel{e.tfinger.x * Screen::Width(), e.tfinger.y * Screen::Height()};
            if (e.type == SDL_FINGERDOWN) PointerDown(id, pixel);
            else if (e.type == SDL_FINGERUP) PointerUp(id, pixel);
            else PointerMove(id, pixel);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // SDL sends button and axis events only for controllers that have been opened.
            SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // A controller pulled out while held must not leave its controls down.
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) SDL_GameControllerClose(pad);
            for (int i = 0; i < kControlCount; ++i) {
                controls_[i].padBits = 0;
                Recompute(static_cast<Control>(i));
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Control c;
            if (PadButtonControl(e.cbutton.button, c))
                SetPadBit(c, 1u << (kButtonBase + e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // Scales the raw axis value to about -1 to 1. The trigger switches on from raw 11469
            // and the stick from 16384 either way.
            const float v = e.caxis.value / 32767.0f;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                SetPadBit(Control::Gas, kTrigger, v > kTriggerOn);
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                // Both directions are set on each event, so a stick thrown from left to right lets
                // go of one as it presses the other.
                SetPadBit(Control::Left, kStickLeft, v < -kStickOn);
                SetPadBit(Control::Right, kStickRight, v > kStickOn);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) InjectFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) InjectFocus(false);
            break;
        default:
            break;
    }
}

void Input::Reset() {
    // Writes the states directly, so controls that were down end without a released edge.
    controls_ = {};
    pointers_.clear();
    tapsToRelease_.clear();
    focused_ = true;
    focusChanged_ = false;
}

}  // namespace hh
