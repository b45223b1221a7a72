#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/FocusGroup.h"
#include "platform/scene/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEventSystem.h"

namespace hh {
namespace {

constexpr Control kDirectionControls[4] = {Control::MenuUp, Control::MenuDown, Control::MenuLeft, Control::MenuRight};

// How much a sideways offset counts against a candidate, per pixel, next to the distance ahead.
constexpr float kSidewaysWeight = 3.0f;
// Between candidates equally in line (a row of buttons under a wider one) the one whose centre is nearer
// the line wins.
constexpr float kOffCentreWeight = 0.01f;

UIRect ScreenRectOf(const UIButton& button) {
    const RectTransform* rt = button.Object().GetComponent<RectTransform>();
    return rt ? rt->ScreenRect() : UIRect{};
}

// The gap between two spans on one axis, 0 when they overlap.
float Gap(float a0, float a1, float b0, float b1) { return std::max({0.0f, b0 - a1, a0 - b1}); }

}  // namespace

FocusNavigator& FocusNavigator::Instance() {
    static FocusNavigator navigator;
    return navigator;
}

void FocusNavigator::Register(FocusGroup& group) {
    for (const Entry& e : groups_)
        if (e.group == &group) return;
    groups_.push_back({&group, false, 0});
}

void FocusNavigator::Unregister(FocusGroup& group) {
    std::erase_if(groups_, [&group](const Entry& e) { return e.group == &group; });
}

void FocusNavigator::Reset() {
    for (Entry& e : groups_) e.wasOpen = false;
    front_.Reset();
    highlightShown_ = false;
    repeatDirection_ = -1;
}

UIButton* FocusNavigator::Focused() const {
    FocusGroup* front = front_.Get();
    return front ? front->FocusedButton() : nullptr;
}

const GameObject* FocusNavigator::HighlightTarget() const {
    if (!highlightShown_) return nullptr;
    FocusGroup* front = front_.Get();
    UIButton* focused = front ? front->FocusedButton() : nullptr;
    return front && front->CanTakeFocus(focused) ? &focused->Object() : nullptr;
}

int FocusNavigator::Nearest(const UIRect& from, const std::vector<UIRect>& candidates, Direction direction) {
    const Vec2 c = from.Center();
    const bool vertical = direction == Direction::Up || direction == Direction::Down;
    const float sign = direction == Direction::Up || direction == Direction::Left ? -1.0f : 1.0f;
    // Along the way: where a rect begins and ends, counted from the focused button's centre.
    auto span = [vertical, sign](const UIRect& r) {
        const float a = vertical ? r.y : r.x, b = vertical ? r.y + r.height : r.x + r.width;
        return sign > 0.0f ? std::pair{a, b} : std::pair{-b, -a};
    };
    const float origin = sign * (vertical ? c.y : c.x);
    struct Pick {
        int index = -1;
        float score = 0.0f, nearEdge = 0.0f, farEdge = 0.0f;
        bool inLine = false;
    } best;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const UIRect& r = candidates[i];
        const Vec2 d = r.Center() - c;
        const float ahead = sign * (vertical ? d.y : d.x);
        const float sideways = vertical ? Gap(from.x, from.x + from.width, r.x, r.x + r.width)
                                        : Gap(from.y, from.y + from.height, r.y, r.y + r.height);
        if (ahead <= 1.0f) continue;     // behind, level with it, or the button itself
        if (sideways > ahead) continue;  // more beside it than ahead: another direction's button
        const auto [near, far] = span(r);
        const Pick pick{static_cast<int>(i),
                        ahead + kSidewaysWeight * sideways + kOffCentreWeight * std::fabs(vertical ? d.x : d.y),
                        near - origin, far - origin, sideways <= 0.0f};
        bool better = best.index < 0 || pick.score < best.score;
        // A button in line wins over one off to the side; going up or down, unless that one lies wholly
        // before it (a row of buttons under a wider one).
        if (best.index >= 0 && pick.inLine != best.inLine) {
            const Pick& inLine = pick.inLine ? pick : best;
            const Pick& aside = pick.inLine ? best : pick;
            const bool asideFirst = vertical && aside.farEdge < inLine.nearEdge;
            better = pick.inLine ? !asideFirst : asideFirst;
        }
        if (better) best = pick;
    }
    return best.index;
}

FocusGroup* FocusNavigator::PickFront() {
    FocusGroup* front = nullptr;
    const Entry* frontEntry = nullptr;
    for (Entry& e : groups_) {
        const bool open = e.group->IsOpen();
        if (open && !e.wasOpen) {
            // A window that opens starts on its default button.
            e.openedAt = ++serial_;
            e.group->Focus(e.group->DefaultButton());
        }
        e.wasOpen = open;
        if (!open) continue;
        if (!frontEntry || e.group->priority > frontEntry->group->priority ||
            (e.group->priority == frontEntry->group->priority && e.openedAt > frontEntry->openedAt)) {
            front = e.group;
            frontEntry = &e;
        }
    }
    return front;
}

void FocusNavigator::KeepFocusValid(FocusGroup& group) {
    if (group.CanTakeFocus(group.FocusedButton())) return;
    if (UIButton* fallback = group.DefaultButton(); group.CanTakeFocus(fallback)) {
        group.Focus(fallback);
        return;
    }
    const std::vector<UIButton*> buttons = group.FocusableButtons();
    group.Focus(buttons.empty() ? nullptr : buttons.front());
}

void FocusNavigator::Move(FocusGroup& group, Direction direction) {
    UIButton* focused = group.FocusedButton();
    if (!focused) return;
    if (UIButton* chosen = group.NavigateFrom(*focused, direction)) {
        if (chosen != focused && group.CanTakeFocus(chosen)) Arrive(group, *chosen);
        return;
    }
    std::vector<UIButton*> others;
    std::vector<UIRect> rects;
    for (UIButton* b : group.FocusableButtons())
        if (b != focused) {
            others.push_back(b);
            rects.push_back(ScreenRectOf(*b));
        }
    const int next = Nearest(ScreenRectOf(*focused), rects, direction);
    if (next < 0) return;
    Arrive(group, *others[static_cast<size_t>(next)]);
}

void FocusNavigator::Arrive(FocusGroup& group, UIButton& target) {
    group.Focus(&target);
    if (ScrollRect* scroll = target.Object().GetComponentInParent<ScrollRect>())
        if (const RectTransform* rt = target.Object().GetComponent<RectTransform>()) scroll->ScrollIntoView(*rt);
    group.FocusMoved(target);
}

void FocusNavigator::ProcessInput(const Input& input, float realSeconds) {
    const bool wasShown = highlightShown_;
    highlightShown_ = input.UsingKeysOrPad();
    FocusGroup* front = PickFront();
    if (front != front_.Get()) {
        front_ = front;
        repeatDirection_ = -1;  // a key held from the last window does not run on in this one
    }
    if (!front || input.IsListening()) return;
    KeepFocusValid(*front);

    for (int c = 0; c < kControlCount; ++c)
        if (input.WasPressed(static_cast<Control>(c)) && front->BacksOn(static_cast<Control>(c))) {
            if (front->HasBackAction()) front->GoBack();
            return;
        }
    if (input.WasPressed(Control::Confirm)) {
        if (UIButton* focused = front->FocusedButton()) UIEventSystem::Press(*focused);
        else front->ConfirmWithoutButton();
        return;
    }

    int pressed = -1;
    for (int d = 0; d < 4; ++d)
        if (input.WasPressed(kDirectionControls[d])) pressed = d;
    if (pressed >= 0) {
        repeatDirection_ = pressed;
        repeatTimer_ = kRepeatDelay;
        // The first press after the mouse only shows where the focus is.
        if (wasShown) Move(*front, static_cast<Direction>(pressed));
        return;
    }
    if (repeatDirection_ < 0) return;
    if (!input.IsDown(kDirectionControls[repeatDirection_])) {
        repeatDirection_ = -1;
        return;
    }
    repeatTimer_ -= realSeconds;
    if (repeatTimer_ <= 0.0f) {
        repeatTimer_ += kRepeatInterval;
        Move(*front, static_cast<Direction>(repeatDirection_));
    }
}

}  // namespace hh
