#pragma once
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/input/Controls.h"
#include "platform/scene/ObjectRef.h"
#include "platform/math/Vec2.h"

namespace hh {

class RectTransform;
class UIButton;

enum class FocusDirection { Up, Down, Left, Right };

// A window as the keyboard and the gamepad see it: its buttons, the one that has the focus when it opens,
// and what going back does. Put it on the window's object; the window takes the keys while it is open (its
// object active, and the open test true if one is set) and no open window of a higher priority, or of the
// same priority opened later, is in front of it. See FocusNavigator.
class FocusGroup : public Component {
public:
    // Windows of a higher priority are in front of lower ones whatever the order they opened in.
    int priority = 0;

    void SetButtons(std::vector<UIButton*> buttons);
    // A button that is shown and interactable may still do nothing now (a choice the tutorial keeps locked):
    // it takes the focus only while `usable` holds.
    void AddButton(UIButton* button, std::function<bool()> usable = {});
    // The focus goes here when the window opens, and when the focused button goes away.
    void SetDefaultButton(UIButton* button);
    // For windows whose best first button depends on what they show: asked each time the window opens.
    void SetDefaultButton(std::function<UIButton*()> pick) { pickDefault_ = std::move(pick); }
    // Runs when the keys have moved the focus to a button (a window that shows what its focus is on).
    void SetFocusMovedAction(std::function<void(UIButton&)> action) { focusMoved_ = std::move(action); }
    // For buttons whose order is not where they stand (checkpoints along a winding route): the button a
    // direction leads to from `from`, `from` itself to stay, or null to take the nearest one that way.
    void SetNavigation(std::function<UIButton*(UIButton& from, FocusDirection)> next) { navigate_ = std::move(next); }
    UIButton* NavigateFrom(UIButton& from, FocusDirection direction) const;
    // Escape, controller B or Back; also these controls (the pause key closes the pause window).
    void SetBackAction(std::function<void()> action) { back_ = std::move(action); }
    void AlsoBackOn(Control control) { alsoBack_.push_back(control); }
    // What confirm does while no button can take the focus (skipping an animation that locks the buttons).
    void SetConfirmAction(std::function<void()> action) { confirm_ = std::move(action); }
    // For windows that slide away without being switched off: the window counts as open only while this
    // holds. RestingAt gives the common test: the window stands at its shown place.
    void SetOpenWhen(std::function<bool()> test) { openWhen_ = std::move(test); }
    static std::function<bool()> RestingAt(const RectTransform& window, Vec2 shownPosition, float tolerance = 1.0f);

    bool IsOpen() const;
    // Buttons that can take the focus now: alive, active in the hierarchy, interactable and usable.
    std::vector<UIButton*> FocusableButtons() const;
    bool CanTakeFocus(const UIButton* button) const;
    static bool CanFocus(const UIButton* button);
    UIButton* DefaultButton() const;
    UIButton* FocusedButton() const { return focused_.Get(); }
    void Focus(UIButton* button);
    bool BacksOn(Control control) const;
    bool HasBackAction() const { return static_cast<bool>(back_); }
    void GoBack() const;
    void ConfirmWithoutButton() const;
    void FocusMoved(UIButton& button) const;

    void OnEnable() override;
    void OnDisable() override;
    ~FocusGroup() override;

private:
    struct Member {
        ObjectRef<UIButton> button;
        std::function<bool()> usable;
    };
    std::vector<Member> buttons_;
    ObjectRef<UIButton> default_;
    std::function<UIButton*()> pickDefault_;
    std::function<void(UIButton&)> focusMoved_;
    std::function<UIButton*(UIButton&, FocusDirection)> navigate_;
    ObjectRef<UIButton> focused_;
    std::function<void()> back_;
    std::function<void()> confirm_;
    std::function<bool()> openWhen_;
    std::vector<Control> alsoBack_;
};

}  // namespace hh
