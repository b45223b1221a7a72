#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/Controls.h"
#include "platform/input/InputBindings.h"
#include "platform/scene/UIEvent.h"
#include "platform/math/Vec2.h"

namespace hh {

// A mouse button (id 0) or a finger (ids from 1) on the screen, or a scripted tap (ids from 1000).
struct Pointer {
    int id = 0;
    Vec2 position;       // pixels of the render target, origin top left
    Vec2 pressPosition;  // where it went down
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool consumed = false;  // taken by the interface: world taps ignore it
};

// Keyboard, mouse, touch and game controllers, read once a frame.
// The game's controls follow the bindings (defaults: Up/W gas, Left/A and Right/D tilt, Space/Shift turbo,
// Escape pause, R retry; controller: right trigger or d-pad up gas, bumpers turbo, left stick or d-pad tilt,
// Start pause, Y retry). Windows are the same everywhere: arrows or WASD, d-pad or left stick move the focus;
// Enter, Space or A confirm; Escape, B or Back go back. F11 and Alt+Enter switch full screen.
class Input {
public:
    static Input& Instance();

    // Names used by scripts and the save (see ControlName).
    static bool ParseControl(std::string_view name, Control& out) { return ControlFromName(name, out); }
    static std::string_view NameOf(Control control) { return ControlName(control); }

    bool IsDown(Control c) const;
    bool WasPressed(Control c) const;   // went down this frame
    bool WasReleased(Control c) const;  // went up this frame
    bool IsDown(std::string_view name) const;
    bool WasPressed(std::string_view name) const;
    bool WasReleased(std::string_view name) const;
    // Any key, controller button, click or touch went down this frame (a splash that any press skips).
    bool AnyPressedThisFrame() const { return anyPressed_; }
    // A key or controller was used more lately than the mouse or a finger (windows show their focus then).
    bool UsingKeysOrPad() const { return usingKeys_; }
    // The one of the two used last (scripts count as the keyboard).
    InputDevice LastKeysDevice() const { return lastDevice_; }

    // Pointers that are down, and those that went up this frame.
    const std::vector<Pointer>& Pointers() const { return pointers_; }
    const Pointer* FindPointer(int id) const;
    void ConsumePointer(int id);

    bool HasFocus() const { return focused_; }
    bool FocusChangedThisFrame() const { return focusChanged_; }

    // ---- Rebinding ----
    const InputBindings& Bindings() const { return bindings_; }
    // Replaces every binding (a loaded save); controls held now follow the new keys.
    void SetBindings(const InputBindings& bindings);
    void ResetBindingsToDefaults();
    // The next key (or controller input) pressed becomes the only one of that control on that device, and
    // presses nothing else. Escape or the controller's Back cancels (B too, while a key is awaited); F11 and
    // Guide cannot be bound.
    void StartListening(Control control, InputDevice device);
    void CancelListening();
    bool IsListening() const { return listening_; }
    Control ListeningFor() const { return listenControl_; }
    InputDevice ListeningDevice() const { return listenDevice_; }
    // Called after every change of the bindings: the save stores them, a settings page shows them.
    UIEvent<>& OnBindingsChanged() { return onBindingsChanged_; }

    // ---- Devices, as the platform's event reader and tests feed them ----
    // A key (SDL key code, see InputBindings::KeyFromName) went down or up.
    void InjectKey(int key, bool down);
    // A controller input went down or up (sticks and triggers past their threshold count as down).
    void InjectPad(PadInput input, bool down, int controller = 0);
    // A controller was pulled out: whatever it held lets go.
    void ControllerRemoved(int controller);

    // Scripted and test input. A scripted "back" is a press that lets go by itself on the next frame. A
    // scripted left or right also moves the focus in windows, as the arrow keys do.
    void InjectControl(Control c, bool down);
    bool InjectControl(std::string_view name, bool down);  // false for an unknown name
    // A press at a pixel now, let go on the next frame.
    void InjectTap(Vec2 pixel);
    void InjectPointer(int id, Vec2 pixel, bool down);
    void InjectFocus(bool focused);

    // The loop calls these: BeginFrame before the events of a frame are read, HandleEvent for each
    // native event (platform folder only).
    void BeginFrame();
    void HandleEvent(const void* nativeEvent);
    // Everything up, no pointers, focused, not listening (tests, scene restarts). Bindings stay.
    void Reset();

private:
    Input() = default;
    void RecomputeAll();
    bool HeldByDevices(Control c) const;
    bool KeyHeld(int key) const;
    bool PadHeld(PadInput p) const;
    bool Listen(int key, PadInput pad, bool isKey);
    void PointerDown(int id, Vec2 pixel);
    void PointerMove(int id, Vec2 pixel);
    void PointerUp(int id, Vec2 pixel);

    struct ControlState {
        bool scripted = false;
        bool down = false;
        bool pressed = false;
        bool released = false;
        bool releaseNextFrame = false;
    };
    std::array<ControlState, kControlCount> controls_{};
    std::vector<int> heldKeys_;
    std::vector<std::pair<int, unsigned>> heldPads_;  // controller, bit per PadInput
    InputBindings bindings_;
    bool listening_ = false;
    Control listenControl_ = Control::Gas;
    InputDevice listenDevice_ = InputDevice::Keyboard;
    UIEvent<> onBindingsChanged_;
    std::vector<Pointer> pointers_;
    std::vector<int> tapsToRelease_;
    int nextTapId_ = 1000;
    bool focused_ = true;
    bool focusChanged_ = false;
    bool anyPressed_ = false;
    bool usingKeys_ = false;
    InputDevice lastDevice_ = InputDevice::Keyboard;
};

}  // namespace hh
