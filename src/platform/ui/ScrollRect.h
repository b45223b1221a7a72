#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/UIEvent.h"
#include "platform/math/Vec2.h"

namespace hh {

class RectTransform;

// What happens at the ends of a scroll view: free, springing back (elastic) or stopping hard (clamped).
enum class ScrollMovement { Unrestricted, Elastic, Clamped };

// A scroll view: a content widget larger than its viewport, dragged with a finger or the mouse (horizontal
// unless told otherwise). It glides on after a flick and, when elastic, stretches past its ends and springs
// back. The viewport clips the content. The normalised position is 0 with the content's left end at the
// viewport's left end and 1 with its right end at the viewport's right end (y likewise, bottom to top).
// Movement runs in real time, so it also works while the game is paused.
class ScrollRect : public Behaviour {
public:
    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    // The clipping window (this object's own rect unless set).
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);

    bool Horizontal() const { return horizontal_; }
    bool Vertical() const { return vertical_; }
    void SetAxes(bool horizontal, bool vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }
    ScrollMovement MovementType() const { return movement_; }
    void SetMovementType(ScrollMovement m) { movement_ = m; }
    void SetElasticity(float seconds) { elasticity_ = seconds > 0.01f ? seconds : 0.01f; }
    void SetInertia(bool on) { inertia_ = on; }
    // Share of the speed kept after one second of gliding.
    void SetDecelerationRate(float rate) { deceleration_ = rate < 0 ? 0 : rate > 1 ? 1 : rate; }

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }

    // Moves the content at once so that a widget inside it shows whole in the viewport (keyboard focus);
    // nothing when it already does.
    void ScrollIntoView(const RectTransform& child);

    Vec2 Velocity() const { return velocity_; }  // canvas units per second
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }
    // Called with the normalised position whenever the content moved.
    UIEvent<Vec2>& OnValueChanged() { return onValueChanged_; }

    // Called by the event system with pointer positions in pixels.
    void BeginDrag(Vec2 pixel);
    void Drag(Vec2 pixel);
    void EndDrag();

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override {
        dragging_ = false;
        velocity_ = {};
    }

private:
    Vec2 PointerInCanvas(Vec2 pixel) const;
    // How far the content must move so that it covers the viewport after moving it by delta.
    Vec2 OverflowAfter(Vec2 delta) const;
    void SetContentPosition(Vec2 position);
    float Rubber(float over, float viewSize) const;

    ObjectRef<RectTransform> content_;
    ObjectRef<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = false;
    ScrollMovement movement_ = ScrollMovement::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    bool dragging_ = false;
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Vec2 velocity_{};
    Vec2 previousPosition_{};
    bool hasPrevious_ = false;
    UIEvent<Vec2> onValueChanged_;
};

}  // namespace hh
