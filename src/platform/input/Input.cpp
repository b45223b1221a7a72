/*
 * Turns SDL events and scripted input into the state of controls and pointers for one frame.
 * HandleEvent translates a native event into Inject and Pointer calls. Keys and controller inputs
 * go into the held lists, unless a waiting rebind takes them, and RecomputeAll derives the
 * controls from those lists, the bindings and the scripted flags. Press and release marks gather
 * until BeginFrame clears them, so it has to run before the frame's events, and the marks are read
 * after them.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>

#include "platform/os/Screen.h"

namespace hh {

namespace {

int Index(Control c) { return static_cast<int>(c); }
// The 25 values of PadInput fit a 32-bit mask; past 32 the shift would no longer be valid.
unsigned Bit(PadInput p) { return 1u << static_cast<unsigned>(p); }

// Shares of an axis's full travel that must be exceeded to count as held: 0.35 means a raw value
// of 11469 or more out of 32767, 0.5 means 16384 or more.
constexpr float kTriggerOn = 0.35f;
constexpr float kStickOn = 0.5f;

// The window controls, the same on every machine.
struct FixedKeys {
    Control control;
    std::vector<int> keys;
    std::vector<PadInput> pads;
};
// Holds only controls that cannot be rebound, as HeldByDevices looks the others up in bindings_. A
// key listed here may also be bound to a game control; both then go down together.
const std::vector<FixedKeys>& WindowControls() {
    using P = PadInput;
    static const std::vector<FixedKeys> table = {
        {Control::MenuUp, {SDLK_UP, SDLK_w}, {P::DpadUp, P::LeftStickUp}},
        {Control::MenuDown, {SDLK_DOWN, SDLK_s}, {P::DpadDown, P::LeftStickDown}},
        {Control::MenuLeft, {SDLK_LEFT, SDLK_a}, {P::DpadLeft, P::LeftStickLeft}},
        {Control::MenuRight, {SDLK_RIGHT, SDLK_d}, {P::DpadRight, P::LeftStickRight}},
        {Control::Confirm, {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}, {P::A}},
        {Control::Back, {SDLK_ESCAPE, SDLK_AC_BACK}, {P::B, P::Back}},
        {Control::FullScreen, {SDLK_F11}, {}},
        {Control::FrameStats, {SDLK_F3}, {}},
    };
    return table;
}

bool IsEnter(int key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

// Window coordinates to drawable pixels (they differ on high-DPI screens).
Vec2 ToPixels(Uint32 windowId, int x, int y) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    int ww = 0, wh = 0;
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    // Without a window size there is no scale to apply, and the divisions below would be by zero.
    if (ww <= 0 || wh <= 0) return {static_cast<float>(x), static_cast<float>(y)};
    // In a window 800 wide with a Screen::Width() of 1600, x = 100 becomes 200.
    return {x * static_cast<float>(Screen::Width()) / ww, y * static_cast<float>(Screen::Height()) / wh};
}

// On false, out is left unset, so the caller must not read it. Triggers and stick directions are
// not found here; they arrive as axis motion.
bool PadButton(Uint8 button, PadInput& out) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: out = PadInput::A; return true;
        case SDL_CONTROLLER_BUTTON_B: out = PadInput::B; return true;
        case SDL_CONTROLLER_BUTTON_X: out = PadInput::X; return true;
        case SDL_CONTROLLER_BUTTON_Y: out = PadInput::Y; return true;
        case SDL_CONTROLLER_BUTTON_BACK: out = PadInput::Back; return true;
        case SDL_CONTROLLER_BUTTON_GUIDE: out = PadInput::Guide; return true;
        case SDL_CONTROLLER_BUTTON_START: out = PadInput::Start; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: out = PadInput::LeftStick; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: out = PadInput::RightStick; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = PadInput::LeftShoulder; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = PadInput::RightShoulder; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out = PadInput::DpadUp; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = PadInput::DpadDown; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = PadInput::DpadLeft; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = PadInput::DpadRight; return true;
        default: return false;
    }
}

}  // namespace

Input& Input::Instance() {
    static Input input;
    return input;
}

bool Input::IsDown(Control c) const { return controls_[Index(c)].down; }
bool Input::WasPressed(Control c) const { return controls_[Index(c)].pressed; }
bool Input::WasReleased(Control c) const { return controls_[Index(c)].released; }

// For an unknown name the && stops before c, which is still unset, is read.
bool Input::IsDown(std::string_view name) const {
    Control c;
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

// The result points into pointers_, so it holds only until a pointer is added or removed, as
// PointerDown and BeginFrame do.
const Pointer* Input::FindPointer(int id) const {
    for (const Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

// The mark lasts as long as this press. A new press with the same id builds a fresh Pointer, which
// starts unconsumed.
void Input::ConsumePointer(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) p.consumed = true;
}

bool Input::KeyHeld(int key) const { return std::find(heldKeys_.begin(), heldKeys_.end(), key) != heldKeys_.end(); }

// Any controller will do: the controls do not tell one player's pad from another's.
bool Input::PadHeld(PadInput p) const {
    for (const auto& [controller, bits] : heldPads_)
        if (bits & Bit(p)) return true;
    return false;
}

bool Input::HeldByDevices(Control c) const {
    const bool alt = KeyHeld(SDLK_LALT) || KeyHeld(SDLK_RALT);
    // Alt+Enter is not in the fixed table because that lists single keys. The same test keeps
    // Enter from counting as Confirm further down, so the switch does not also confirm something
    // in a window.
    if (c == Control::FullScreen && alt && (KeyHeld(SDLK_RETURN) || KeyHeld(SDLK_KP_ENTER))) return true;
    if (IsBindable(c)) {
        for (int key : bindings_.Keys(c))
            if (KeyHeld(key)) return true;
        for (PadInput p : bindings_.Pads(c))
            if (PadHeld(p)) return true;
        return false;
    }
    for (const FixedKeys& f : WindowControls()) {
        if (f.control != c) continue;
        for (int key : f.keys)
            if (KeyHeld(key) && !(alt && IsEnter(key))) return true;  // Alt+Enter is the full-screen switch
        for (PadInput p : f.pads)
            if (PadHeld(p)) return true;
    }
    return false;
}

// Must follow any change to the held lists, the bindings or the scripted flags. It only sets marks
// and leaves clearing to BeginFrame, so a key that goes down and up within one frame leaves both
// pressed and released set with down false. When two keys hold one control, letting go of the
// first gives no release.
void Input::RecomputeAll() {
    for (int i = 0; i < kControlCount; ++i) {
        ControlState& s = controls_[i];
        const bool down = s.scripted || HeldByDevices(static_cast<Control>(i));
        if (down && !s.down) s.pressed = true;
        if (!down && s.down) s.released = true;
        s.down = down;
    }
}

void Input::SetBindings(const InputBindings& bindings) {
    bindings_ = bindings;
    RecomputeAll();
}

void Input::ResetBindingsToDefaults() {
    bindings_.ResetToDefaults();
    RecomputeAll();
    onBindingsChanged_.Invoke();
}

// A control that cannot be rebound is ignored, and a wait already under way goes on. Otherwise a
// second call replaces the first.
void Input::StartListening(Control control, InputDevice device) {
    if (!IsBindable(control)) return;
    listening_ = true;
    listenControl_ = control;
    listenDevice_ = device;
}

void Input::CancelListening() { listening_ = false; }

// While listening, every press goes here instead of to the controls. True when it was taken.
bool Input::Listen(int key, PadInput pad, bool isKey) {
    if (!listening_) return false;
    // A controller's B cannot bind a key, so there it means no, as it does everywhere else.
    const bool cancel = isKey ? key == SDLK_ESCAPE
                              : pad == PadInput::Back || (pad == PadInput::B && listenDevice_ == InputDevice::Keyboard);
    if (cancel) {
        listening_ = false;
        return true;
    }
    const bool reserved = isKey ? key == SDLK_F11 : pad == PadInput::Guide;
    // True when the press came from the awaited kind of device: both sides true for a key, both
    // false for a controller input.
    const bool wanted = (listenDevice_ == InputDevice::Keyboard) == isKey;
    // The press is swallowed and the wait goes on. Awaiting a key, a controller's X does nothing,
    // and F11 does not switch full screen.
    if (reserved || !wanted) return true;
    if (isKey) bindings_.BindKey(listenControl_, key);
    else bindings_.BindPad(listenControl_, pad);
    listening_ = false;
    // A key just bound was never added to heldKeys_, so it does not press its control until it is
    // struck again. What can change here is a control whose old input is still held. Doing this
    // before the callback lets its receivers see controls that match the new bindings.
    RecomputeAll();
    onBindingsChanged_.Invoke();
    return true;
}

void Input::InjectKey(int key, bool down) {
    if (down) {
        if (KeyHeld(key)) return;  // a repeat
        usingKeys_ = true;
        lastDevice_ = InputDevice::Keyboard;
        anyPressed_ = true;
        // The pad argument is only a filler, as Listen ignores it for keys.
        if (Listen(key, PadInput::A, true)) return;
        heldKeys_.push_back(key);
    } else {
        if (!KeyHeld(key)) return;  // its press was taken by the listener
        std::erase(heldKeys_, key);
    }
    RecomputeAll();
}

void Input::InjectPad(PadInput input, bool down, int controller) {
    auto it = std::find_if(heldPads_.begin(), heldPads_.end(),
                           [controller](const auto& p) { return p.first == controller; });
    const bool held = it != heldPads_.end() && (it->second & Bit(input));
    // Axis motion reports the same state many times over, so only a change goes on. This also
    // means that a release always finds an entry for its controller below.
    if (down == held) return;
    if (down) {
        usingKeys_ = true;
        lastDevice_ = InputDevice::Gamepad;
        anyPressed_ = true;
        if (Listen(0, input, false)) return;
        if (it == heldPads_.end()) {
            heldPads_.push_back({controller, 0u});
            // push_back may have moved the list, so the iterator is taken afresh.
            it = heldPads_.end() - 1;
        }
        it->second |= Bit(input);
    } else {
        it->second &= ~Bit(input);
    }
    RecomputeAll();
}

void Input::ControllerRemoved(int controller) {
    std::erase_if(heldPads_, [controller](const auto& p) { return p.first == controller; });
    RecomputeAll();
}

void Input::InjectControl(Control c, bool down) {
    auto set = [this, down](Control control) {
        ControlState& s = controls_[Index(control)];
        // Kept apart from the held keys: a script letting go does not lift a control that a key
        // still holds.
        s.scripted = down;
        // Letting go by script also cancels a release that was still due.
        s.releaseNextFrame = down && control == Control::Back;
    };
    set(c);
    if (c == Control::Left) set(Control::MenuLeft);
    if (c == Control::Right) set(Control::MenuRight);
    if (down) {
        usingKeys_ = true;
        lastDevice_ = InputDevice::Keyboard;
        anyPressed_ = true;
    }
    RecomputeAll();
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
    // pressPosition stays here while position follows the moves, so the two together give the
    // drag.
    p.position = p.pressPosition = pixel;
    p.down = p.pressedThisFrame = true;
    pointers_.push_back(p);
    usingKeys_ = false;
    anyPressed_ = true;
}

void Input::PointerMove(int id, Vec2 pixel) {
    for (Pointer& p : pointers_)
        if (p.id == id && p.down) p.position = pixel;
}

// The entry stays in the list, up but readable, until the next BeginFrame drops it. An up for an
// id that is not down does nothing.
void Input::PointerUp(int id, Vec2 pixel) {
    for (Pointer& p : pointers_)
        if (p.id == id && p.down) {
            p.position = pixel;
            p.down = false;
            p.releasedThisFrame = true;
        }
}

// There is no scripted move: a second down with the same id starts the pointer over at the new
// place.
void Input::InjectPointer(int id, Vec2 pixel, bool down) {
    if (down) PointerDown(id, pixel);
    else PointerUp(id, pixel);
}

void Input::InjectTap(Vec2 pixel) {
    // A new id for each tap lets several taps in one frame exist side by side.
    const int id = nextTapId_++;
    PointerDown(id, pixel);
    tapsToRelease_.push_back(id);
}

void Input::InjectFocus(bool focused) {
    // Losing and regaining focus within one frame still counts as a change, although focused_ ends
    // as it began.
    if (focused != focused_) focusChanged_ = true;
    focused_ = focused;
}

// The clearing comes first and the scripted releases after it, so their marks live for this frame.
// A tap injected in frame 1 is pressed there, is released by the BeginFrame of frame 2 and leaves
// the list in that of frame 3. releasedThisFrame needs no clearing, since a pointer that has it is
// no longer down and is dropped at once.
void Input::BeginFrame() {
    std::erase_if(pointers_, [](const Pointer& p) { return !p.down; });
    for (Pointer& p : pointers_) p.pressedThisFrame = false;
    for (ControlState& s : controls_) s.pressed = s.released = false;
    focusChanged_ = false;
    anyPressed_ = false;
    // Scripted taps and back presses were held for one whole frame; let go now.
    for (int id : tapsToRelease_)
        if (const Pointer* p = FindPointer(id)) PointerUp(id, p->position);
    tapsToRelease_.clear();
    bool letGo = false;
    for (ControlState& s : controls_)
        if (s.releaseNextFrame) {
            s.releaseNextFrame = false;
            s.scripted = false;
            letGo = true;
        }
    // Back stays down without a release mark if a key or controller holds it as well.
    if (letGo) RecomputeAll();
}

// The pointer must be to an SDL_Event; the header leaves the type out so that it need not include
// SDL.
void Input::HandleEvent(const void* nativeEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(nativeEvent);
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!e.key.repeat) InjectKey(e.key.keysym.sym, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse event, marked SDL_TOUCH_MOUSEID. The finger
            // events cover it, and taking both would make two pointers of one touch.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                PointerDown(0, ToPixels(e.button.windowID, e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                PointerUp(0, ToPixels(e.button.windowID, e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                PointerMove(0, ToPixels(e.motion.windowID, e.motion.x, e.motion.y));
                // Mere movement counts as using the mouse, even with no button down, when
                // PointerMove has nothing to move.
                usingKeys_ = false;
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Finger ids are small per touch; keep them apart from the mouse.
            const int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xffff);
            // SDL gives finger positions as shares of the window from 0 to 1, so they scale
            // straight to pixels: 0.5 on a width of 1280 is 640.
            const Vec2 pixel{e.tfinger.x * Screen::Width(), e.tfinger.y * Screen::Height()};
            if (e.type == SDL_FINGERDOWN) PointerDown(id, pixel);
            else if (e.type == SDL_FINGERUP) PointerUp(id, pixel);
            else PointerMove(id, pixel);
            break;
        }
        // SDL reports buttons and axes only for a controller that has been opened. Here which is a
        // device index, while in the removal, button and axis events it is the instance id that
        // heldPads_ is keyed by.
        case SDL_CONTROLLERDEVICEADDED:
            // Plugged in while the game runs (or already there at start): it plays at once.
            SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // A controller pulled out while held must not leave its controls down.
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which))
                SDL_GameControllerClose(pad);
            ControllerRemoved(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadInput p;
            if (PadButton(e.cbutton.button, p)) InjectPad(p, e.type == SDL_CONTROLLERBUTTONDOWN, e.cbutton.which);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const float v = e.caxis.value / 32767.0f;
            const int pad = e.caxis.which;
            // Reports both directions each time, so a stick flung across lets go of the old side
            // in the same event that presses the new one. At v = 0.8 the negative side is up and
            // the positive down; at 0.2 both are up.
            auto stick = [&](PadInput negative, PadInput positive) {
                InjectPad(negative, v < -kStickOn, pad);
                InjectPad(positive, v > kStickOn, pad);
            };
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: stick(PadInput::LeftStickLeft, PadInput::LeftStickRight); break;
                // SDL's vertical axes grow downwards, so up is the negative side.
                case SDL_CONTROLLER_AXIS_LEFTY: stick(PadInput::LeftStickUp, PadInput::LeftStickDown); break;
                case SDL_CONTROLLER_AXIS_RIGHTX: stick(PadInput::RightStickLeft, PadInput::RightStickRight); break;
                case SDL_CONTROLLER_AXIS_RIGHTY: stick(PadInput::RightStickUp, PadInput::RightStickDown); break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT: InjectPad(PadInput::LeftTrigger, v > kTriggerOn, pad); break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: InjectPad(PadInput::RightTrigger, v > kTriggerOn, pad); break;
                default: break;
            }
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) InjectFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                InjectFocus(false);
                // Keys let go while another window has the focus never reach us.
                heldKeys_.clear();
                // Controls held only by those keys get their release mark here; one held by a
                // script stays down.
                RecomputeAll();
            }
            break;
        default: break;
    }
}

// Sets the state directly rather than through RecomputeAll, so no control reports a release. A key
// still physically held is forgotten: its key-up is ignored and it must be pressed again to count.
// nextTapId_ runs on, and receivers of OnBindingsChanged stay registered.
void Input::Reset() {
    controls_ = {};
    heldKeys_.clear();
    heldPads_.clear();
    listening_ = false;
    pointers_.clear();
    tapsToRelease_.clear();
    focused_ = true;
    focusChanged_ = false;
    anyPressed_ = false;
    usingKeys_ = false;
    lastDevice_ = InputDevice::Keyboard;
}

}  // namespace hh
