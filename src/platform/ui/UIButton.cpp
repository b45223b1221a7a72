/*
 * Tracks who holds a button, pointers as a list of ids and the key as a flag, and derives its
 * events and look from that. AddHolder, RemoveHolder and ReleaseAll change the holders, call
 * Refresh for tint and scale, and only then invoke listeners, which therefore see the new state.
 */
#include "platform/ui/UIButton.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGraphic.h"

namespace hh {

void UIButton::Awake() {
    if (!targetChosen_) target_ = Object().GetComponent<UIGraphic>();
    Refresh();
}

void UIButton::OnEnable() { Refresh(); }

void UIButton::OnDisable() {
    // A hold button switched off in the middle of a hold must not stay pressed.
    ReleaseAll();
}

void UIButton::SetTargetGraphic(UIGraphic* graphic) {
    // Refresh only touches the current target, so the old graphic must get its plain tint back
    // here.
    if (target_ && target_.Get() != graphic) target_->SetStateTint(Color::White());
    target_ = graphic;
    // Set for null too, which stops Refresh from looking up a graphic by itself.
    targetChosen_ = true;
    Refresh();
}

void UIButton::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    if (!interactable_) ReleaseAll();
    Refresh();
}

void UIButton::SetTints(Color normal, Color pressed, Color disabled) {
    normalTint_ = normal;
    pressedTint_ = pressed;
    disabledTint_ = disabled;
    Refresh();
}

void UIButton::SetHeldByKey(bool held) {
    if (held == keyHeld_) return;
    if (held && (!interactable_ || !IsActiveAndEnabled())) return;
    if (held) AddHolder(0, true);
    else RemoveHolder(0, true);
}

void UIButton::Click() {
    if (!interactable_ || !IsActiveAndEnabled()) return;
    onClick_.Invoke();
}

bool UIButton::PointerDown(int pointerId) {
    if (!interactable_ || !IsActiveAndEnabled() || IsHeldBy(pointerId)) return false;
    AddHolder(pointerId, false);
    return true;
}

void UIButton::PointerUp(int pointerId, bool over) {
    if (!IsHeldBy(pointerId)) return;
    // When this was the last holder, release listeners run before click listeners. Click checks
    // the state again, so a release listener that disables the button also cancels the tap.
    RemoveHolder(pointerId, false);
    if (over) Click();
}

void UIButton::PointerCancel(int pointerId) {
    if (IsHeldBy(pointerId)) RemoveHolder(pointerId, false);
}

bool UIButton::IsHeldBy(int pointerId) const {
    return std::find(pointers_.begin(), pointers_.end(), pointerId) != pointers_.end();
}

void UIButton::AddHolder(int pointerId, bool key) {
    // Read before the change: when a second finger joins, this is already true and onPress_ stays
    // silent.
    const bool wasHeld = IsHeld();
    if (key) keyHeld_ = true;
    else pointers_.push_back(pointerId);
    Refresh();
    if (!wasHeld) onPress_.Invoke();
}

void UIButton::RemoveHolder(int pointerId, bool key) {
    const bool wasHeld = IsHeld();
    if (key) keyHeld_ = false;
    else pointers_.erase(std::remove(pointers_.begin(), pointers_.end(), pointerId), pointers_.end());
    Refresh();
    if (wasHeld && !IsHeld()) onRelease_.Invoke();
}

void UIButton::ReleaseAll() {
    const bool wasHeld = IsHeld();
    keyHeld_ = false;
    pointers_.clear();
    Refresh();
    // Runs once for the whole group, however many holders were dropped.
    if (wasHeld) onRelease_.Invoke();
}

void UIButton::Refresh() {
    if (!target_ && !targetChosen_) target_ = Object().GetComponent<UIGraphic>();  // the graphic came later
    if (target_) target_->SetStateTint(!interactable_ ? disabledTint_ : IsHeld() ? pressedTint_ : normalTint_);
    if (RectTransform* rt = Object().GetComponent<RectTransform>())
        rt->SetFeedbackScale(IsHeld() ? pressedScale_ : 1.0f);
}

}  // namespace hh
