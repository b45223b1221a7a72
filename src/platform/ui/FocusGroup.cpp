/*
 * Holds one window's buttons, focus and optional callbacks, and answers the questions
 * FocusNavigator asks while it handles input. Being enabled registers the group; the navigator
 * then polls IsOpen, picks the front window, and moves the focus or runs the back and confirm
 * actions through it. Unset callbacks fall back to a default or do nothing.
 */
#include "platform/ui/FocusGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/FocusNavigator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"

namespace hh {

void FocusGroup::SetButtons(std::vector<UIButton*> buttons) {
    buttons_.clear();
    for (UIButton* b : buttons) AddButton(b);
}

void FocusGroup::AddButton(UIButton* button, std::function<bool()> usable) {
    if (button) buttons_.push_back({ObjectRef<UIButton>(button), std::move(usable)});
}

void FocusGroup::SetDefaultButton(UIButton* button) {
    default_ = button;
    // A pick function would win over the fixed button in DefaultButton(), so it has to go.
    pickDefault_ = nullptr;
}

void FocusGroup::Focus(UIButton* button) { focused_ = button; }

UIButton* FocusGroup::DefaultButton() const { return pickDefault_ ? pickDefault_() : default_.Get(); }

std::function<bool()> FocusGroup::RestingAt(const RectTransform& window, Vec2 shownPosition, float tolerance) {
    ObjectRef<const RectTransform> rt(&window);
    // Captures a reference object instead of the window itself, so the test turns false once the
    // window is gone.
    return [rt, shownPosition, tolerance] {
        const RectTransform* r = rt.Get();
        return r && Vec2::Distance(r->AnchoredPosition(), shownPosition) <= tolerance;
    };
}

bool FocusGroup::IsOpen() const {
    if (IsDestroyed() || !IsActiveAndEnabled()) return false;
    // The navigator calls this while looping over its registered groups, so the test must not
    // enable, disable or destroy a FocusGroup.
    return !openWhen_ || openWhen_();
}

bool FocusGroup::CanFocus(const UIButton* button) {
    return button && !button->IsDestroyed() && button->Interactable() && button->IsActiveAndEnabled();
}

bool FocusGroup::CanTakeFocus(const UIButton* button) const {
    if (!CanFocus(button)) return false;
    // A button outside this group is refused; if one was added twice, its first entry decides.
    for (const Member& m : buttons_)
        if (m.button.Get() == button) return !m.usable || m.usable();
    return false;
}

std::vector<UIButton*> FocusGroup::FocusableButtons() const {
    std::vector<UIButton*> out;
    for (const Member& m : buttons_)
        if (UIButton* b = m.button.Get(); CanFocus(b) && (!m.usable || m.usable())) out.push_back(b);
    return out;
}

bool FocusGroup::BacksOn(Control control) const {
    return control == Control::Back || std::find(alsoBack_.begin(), alsoBack_.end(), control) != alsoBack_.end();
}

void FocusGroup::GoBack() const {
    if (back_) back_();
}

void FocusGroup::ConfirmWithoutButton() const {
    if (confirm_) confirm_();
}

UIButton* FocusGroup::NavigateFrom(UIButton& from, FocusDirection direction) const {
    // Null makes the navigator choose by position on screen.
    return navigate_ ? navigate_(from, direction) : nullptr;
}

void FocusGroup::FocusMoved(UIButton& button) const {
    if (focusMoved_) focusMoved_(button);
}

void FocusGroup::OnEnable() { FocusNavigator::Instance().Register(*this); }
void FocusGroup::OnDisable() { FocusNavigator::Instance().Unregister(*this); }
// Unregistering a group that is no longer listed does nothing, so this may follow OnDisable.
FocusGroup::~FocusGroup() { FocusNavigator::Instance().Unregister(*this); }

}  // namespace hh
