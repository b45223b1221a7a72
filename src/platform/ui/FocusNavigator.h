#pragma once
#include <vector>

#include "platform/ui/FocusGroup.h"
#include "platform/ui/FocusHighlight.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/RectTransform.h"

namespace hh {

class GameObject;
class Input;
class UIButton;

// Keyboard and gamepad play of the windows, as console and desktop games do it. Of the open focus groups
// the front one takes the keys: the window controls move its focus to the nearest button in that direction
// (held, they repeat), confirm presses the focused button, back runs the window's back action. A window
// that opens gets its default button; one that comes to the front again keeps the focus it had. The focus
// highlight shows once a key or controller is used and hides on mouse or touch.
class FocusNavigator {
public:
    using Direction = FocusDirection;

    // Seconds a held direction waits before it repeats, and between repeats (real time).
    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatInterval = 0.12f;

    static FocusNavigator& Instance();

    // Once a frame, after the pointers and before the behaviours' updates (so that a window opened by this
    // frame's key does not take the same press).
    void ProcessInput(const Input& input, float realSeconds);

    FocusGroup* Front() const { return front_.Get(); }
    bool HasFrontWindow() const { return front_.Get() != nullptr; }
    UIButton* Focused() const;
    bool HighlightShown() const { return highlightShown_; }
    // The object the highlight is drawn around this frame, null when none (the interface renderer asks).
    const GameObject* HighlightTarget() const;
    FocusHighlight& Highlight() { return highlight_; }

    // The candidate nearest to `from` in that direction (screen pixels, y down), or -1. Candidates must lie
    // ahead; those in line with `from` win over nearer ones off to the side.
    static int Nearest(const UIRect& from, const std::vector<UIRect>& candidates, Direction direction);

    // Called by the focus groups.
    void Register(FocusGroup& group);
    void Unregister(FocusGroup& group);
    // Forgets the groups' order and hides the highlight (tests).
    void Reset();

private:
    struct Entry {
        FocusGroup* group = nullptr;
        bool wasOpen = false;
        long openedAt = 0;
    };
    FocusGroup* PickFront();
    void KeepFocusValid(FocusGroup& group);
    void Move(FocusGroup& group, Direction direction);
    void Arrive(FocusGroup& group, UIButton& target);

    std::vector<Entry> groups_;
    long serial_ = 0;
    ObjectRef<FocusGroup> front_;
    bool highlightShown_ = false;
    int repeatDirection_ = -1;
    float repeatTimer_ = 0.0f;
    FocusHighlight highlight_;
};

}  // namespace hh
