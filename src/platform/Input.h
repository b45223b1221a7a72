#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vec2.h"

namespace hh {

// The player's controls, whichever device they come from.
enum class Control { Gas, Turbo, Left, Right, Pause, Back, Confirm };
constexpr int kControlCount = 7;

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

// Keyboard, mouse, touch and game controllers, read once a frame. Keys: Up/W gas, Left/A left, Right/D right,
// Space/Shift turbo, Escape back and pause, Enter confirm. Controllers: right trigger gas, a bumper turbo,
// left stick or d-pad tilt, B or Back back, Start pause, A confirm.
class Input {
public:
    static Input& Instance();

    // Names used by scripts and the interface: "gas", "turbo", "left", "right", "pause", "back", "confirm".
    static bool ParseControl(std::string_view name, Control& out);
    static std::string_view NameOf(Control control);

    bool IsDown(Control c) const;
    bool WasPressed(Control c) const;   // went down this frame
    bool WasReleased(Control c) const;  // went up this frame
    bool IsDown(std::string_view name) const;
    bool WasPressed(std::string_view name) const;
    bool WasReleased(std::string_view name) const;

    // Pointers that are down, and those that went up this frame.
    const std::vector<Pointer>& Pointers() const { return pointers_; }
    const Pointer* FindPointer(int id) const;
    void ConsumePointer(int id);

    bool HasFocus() const { return focused_; }
    bool FocusChangedThisFrame() const { return focusChanged_; }

    // Scripted and test input. A scripted "back" is a press that lets go by itself on the next frame.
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
    // Everything up, no pointers, focused (tests, scene restarts).
    void Reset();

private:
    Input() = default;
    void Recompute(Control c);
    void SetPadBit(Control c, unsigned bit, bool down);
    void PointerDown(int id, Vec2 pixel);
    void PointerMove(int id, Vec2 pixel);
    void PointerUp(int id, Vec2 pixel);

    struct ControlState {
        int keysHeld = 0;     // keyboard keys holding it
        unsigned padBits = 0;  // controller inputs holding it
        bool scripted = false;
        bool down = false;
        bool pressed = false;
        bool released = false;
        bool releaseNextFrame = false;
    };
    std::array<ControlState, kControlCount> controls_{};
    std::vector<Pointer> pointers_;
    std::vector<int> tapsToRelease_;
    int nextTapId_ = 1000;
    bool focused_ = true;
    bool focusChanged_ = false;
};

}  // namespace hh
