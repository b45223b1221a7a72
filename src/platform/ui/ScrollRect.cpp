/*
 * Moves a content rect behind a clipping viewport. BeginDrag records where pointer and content
 * started, Drag places the content from those two points, and EndDrag leaves the velocity that
 * LateUpdate measured meanwhile. LateUpdate then glides with that velocity or springs back from an
 * end. Moves go through SetContentPosition, which tells the listeners, and OverflowAfter sets the
 * limits for dragging and gliding.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Time.h"

namespace hh {
namespace {
// A critically damped spring step toward target, as camera and scroll code usually use.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates e^-x. With smoothTime 0.1 and dt 0.02, omega is 20, x is 0.4 and this is about
    // 0.67; from rest, 50 units short of the target, the step covers about 3 units.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // True when the step reached or crossed the target. Stopping there prevents a swing past it,
    // and the velocity becomes zero because out equals target.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}
}  // namespace

void ScrollRect::Awake() {
    if (RectTransform* v = Viewport()) v->SetClipsChildren(true);
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return Object().GetComponent<RectTransform>();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    viewport_ = viewport;
    if (RectTransform* v = Viewport()) v->SetClipsChildren(true);
}

Vec2 ScrollRect::NormalizedPosition() const {
    const RectTransform* content = Content();
    const RectTransform* view = Viewport();
    if (!content || !view) return {};
    const UIRect c = content->CanvasRect(), v = view->CanvasRect();
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        const float hidden = cSize - vSize;
        // With nothing hidden there is no range to divide by, so the answer is 1 or 0, by whether
        // the content starts before the viewport.
        if (hidden <= 1e-4f) return vMin > cMin + 1e-4f ? 1.0f : 0.0f;
        return (vMin - cMin) / hidden;
    };
    return {axis(c.x, c.width, v.x, v.width), axis(c.y, c.height, v.y, v.height)};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    RectTransform* content = Content();
    const RectTransform* view = Viewport();
    if (!content || !view) return;
    if (!std::isfinite(position.x)) position.x = 0.0f;
    if (!std::isfinite(position.y)) position.y = 0.0f;
    const UIRect c = content->CanvasRect(), v = view->CanvasRect();
    Vec2 p = content->AnchoredPosition();
    // Shifts by the gap between the wanted start and the current one. Content 1000 wide in a 400
    // viewport hides 600, so position 0.5 puts its start 300 before the viewport's.
    if (horizontal_) p.x += (v.x - position.x * (c.width - v.width)) - c.x;
    if (vertical_) p.y += (v.y - position.y * (c.height - v.height)) - c.y;
    velocity_ = {};
    SetContentPosition(p);
    // Keeps a jump made during a drag from being measured as drag speed in LateUpdate.
    previousPosition_ = p;
}

Vec2 ScrollRect::OverflowAfter(Vec2 delta) const {
    const RectTransform* content = Content();
    const RectTransform* view = Viewport();
    if (!content || !view || movement_ == ScrollMovement::Unrestricted) return {};
    const UIRect c = content->CanvasRect(), v = view->CanvasRect();
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        if (cSize <= vSize) return vMin - cMin;  // too small to scroll: keep it at the start
        // For a viewport from 0 to 400 and content 1000 wide, a start at 30 gives -30, and a start
        // at -650, which ends at 350, gives 50.
        if (cMin > vMin) return vMin - cMin;
        if (cMin + cSize < vMin + vSize) return (vMin + vSize) - (cMin + cSize);
        return 0.0f;
    };
    Vec2 out;
    if (horizontal_) out.x = axis(c.x + delta.x, c.width, v.x, v.width);
    if (vertical_) out.y = axis(c.y + delta.y, c.height, v.y, v.height);
    return out;
}

// Turns an overshoot into a smaller stretch that keeps its sign, grows ever more slowly and stays
// below viewSize: 100 units over in a 400 viewport gives about 48.
float ScrollRect::Rubber(float over, float viewSize) const {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

Vec2 ScrollRect::PointerInCanvas(Vec2 pixel) const {
    const RectTransform* view = Viewport();
    const Canvas* canvas = view ? view->RootCanvas() : nullptr;
    return canvas ? canvas->ScreenToCanvas(pixel) : Vec2{pixel.x, -pixel.y};
}

void ScrollRect::BeginDrag(Vec2 pixel) {
    if (!Content() || !IsActiveAndEnabled()) return;
    dragging_ = true;
    velocity_ = {};
    pointerStart_ = PointerInCanvas(pixel);
    contentStart_ = Content()->AnchoredPosition();
}

void ScrollRect::Drag(Vec2 pixel) {
    RectTransform* content = Content();
    if (!dragging_ || !content) return;
    // Measured from the start of the drag, not from the previous call, so the rubber stretch does
    // not build up on itself.
    const Vec2 delta = PointerInCanvas(pixel) - pointerStart_;
    Vec2 p = contentStart_;
    if (horizontal_) p.x += delta.x;
    if (vertical_) p.y += delta.y;
    const Vec2 offset = OverflowAfter(p - content->AnchoredPosition());
    // Puts the content exactly on its end; elastic mode then lets part of the overshoot back out.
    // Pulled 100 past the left end of a 400 viewport, offset is -100 and the content ends up about
    // 48 past it.
    p += offset;
    if (movement_ == ScrollMovement::Elastic) {
        const UIRect v = Viewport()->CanvasRect();
        if (offset.x != 0.0f) p.x -= Rubber(offset.x, v.width);
        if (offset.y != 0.0f) p.y -= Rubber(offset.y, v.height);
    }
    SetContentPosition(p);
}

void ScrollRect::EndDrag() { dragging_ = false; }

void ScrollRect::ScrollIntoView(const RectTransform& child) {
    RectTransform* content = Content();
    const RectTransform* view = Viewport();
    if (!content || !view || dragging_) return;
    const UIRect c = child.CanvasRect(), v = view->CanvasRect();
    auto shift = [](float cMin, float cSize, float vMin, float vSize) {
        if (cSize >= vSize || cMin < vMin) return vMin - cMin;  // too big: its start shows
        if (cMin + cSize > vMin + vSize) return (vMin + vSize) - (cMin + cSize);
        return 0.0f;
    };
    Vec2 p = content->AnchoredPosition();
    if (horizontal_) p.x += shift(c.x, c.width, v.x, v.width);
    if (vertical_) p.y += shift(c.y, c.height, v.y, v.height);
    velocity_ = {};
    SetContentPosition(p);
    previousPosition_ = p;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* content = Content();
    if (!content) return;
    Vec2 p = content->AnchoredPosition();
    if (horizontal_) p.x = position.x;
    if (vertical_) p.y = position.y;
    // Leaves early when the enabled axes did not change, so listeners are not called for content
    // at rest.
    if (p == content->AnchoredPosition()) return;
    content->SetAnchoredPosition(p);
    onValueChanged_.Invoke(NormalizedPosition());
}

void ScrollRect::LateUpdate() {
    RectTransform* content = Content();
    const float dt = Time::UnscaledDeltaTime();
    if (!content || dt <= 0.0f) return;
    const Vec2 offset = OverflowAfter({});
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 p = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& pos = axis == 0 ? p.x : p.y;
            float& vel = axis == 0 ? velocity_.x : velocity_.y;
            const float off = axis == 0 ? offset.x : offset.y;
            if (movement_ == ScrollMovement::Elastic && off != 0.0f) {
                pos = SmoothDamp(pos, pos + off, vel, elasticity_, dt);
                if (std::fabs(vel) < 1.0f) vel = 0.0f;
            } else if (inertia_) {
                // The power makes the slowdown independent of frame rate: at 0.135, a speed of
                // 1000 falls to about 367 after half a second and 135 after a full one.
                vel *= std::pow(deceleration_, dt);
                if (std::fabs(vel) < 1.0f) vel = 0.0f;
                pos += vel * dt;
            } else {
                vel = 0.0f;
            }
        }
        if (movement_ == ScrollMovement::Clamped) p += OverflowAfter(p - content->AnchoredPosition());
        SetContentPosition(p);
    }
    if (dragging_ && inertia_ && hasPrevious_) {
        const Vec2 measured = (content->AnchoredPosition() - previousPosition_) / dt;
        // Blends in a fifth of the measured speed at dt 0.02, and all of it from 0.1 up, so one
        // uneven short frame does not decide the flick.
        velocity_ = Vec2::Lerp(velocity_, measured, std::fmin(1.0f, dt * 10.0f));
    }
    previousPosition_ = content->AnchoredPosition();
    hasPrevious_ = true;
}

}  // namespace hh
