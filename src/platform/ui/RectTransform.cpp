/*
 * Works out where a widget lies from its anchors, pivot and offsets. Resolve climbs to the root
 * and comes back down, ResolveFrom doing one level at a time, and yields a rect around the pivot
 * plus a matrix to canvas units. The screen queries put the root canvas's screen map in front of
 * that matrix. Results are not stored, so each query walks the parents again and sees the latest
 * values.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/scene/GameObject.h"

namespace hh {
namespace {
// Takes all four corners, since after a rotation or a y flip any of them can be the extreme one.
UIRect Bounds(const UIRect& r, const UIMatrix& m) {
    const Vec2 corners[4] = {m.Apply(r.Min()), m.Apply({r.x + r.width, r.y}), m.Apply(r.Max()),
                             m.Apply({r.x, r.y + r.height})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Without a canvas one unit is one pixel and only y is flipped: on a screen 720 high, y 0 maps to
// 720.
UIMatrix CanvasToScreenOf(const Canvas* canvas) {
    if (canvas) return canvas->CanvasToScreen();
    return {1.0f, 0.0f, 0.0f, -1.0f, 0.0f, Canvas::ScreenSize().y};
}
}  // namespace

void RectTransform::Awake() {
    if (!canvas_)
        if (Canvas* c = Object().GetComponent<Canvas>()) canvas_ = c;
}

void RectTransform::SetStretch(float left, float bottom, float right, float top) {
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    sizeDelta_ = {-(left + right), -(bottom + top)};
    // Example: parent width 200, left 10, right 30, pivot 0.5. The size delta is -40 and the
    // position 10 - 20 = -10, so the pivot lands at 90 and the widget covers 10 to 170.
    anchoredPosition_ = {left - pivot_.x * (left + right), bottom - pivot_.y * (bottom + top)};
}

// Solves the size formula of ResolveFrom for the delta, using the present parent size and anchors.
// If either changes later, a stretched widget changes size again.
void RectTransform::SetSize(Vec2 size) {
    const RectTransform* p = ParentRect();
    const Vec2 parentSize = p ? p->Size() : Vec2{};
    sizeDelta_ = {size.x - parentSize.x * (anchorMax_.x - anchorMin_.x),
                  size.y - parentSize.y * (anchorMax_.y - anchorMin_.y)};
}

// Ancestors without a RectTransform are skipped, so plain objects may stand between widgets.
RectTransform* RectTransform::ParentRect() const {
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (auto* r = t->Owner().GetComponent<RectTransform>()) return r;
    return nullptr;
}

// Keeps climbing after a hit, so the topmost of nested canvases wins.
Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    for (const RectTransform* r = this; r; r = r->ParentRect())
        if (r->canvas_) found = r->canvas_;
    return found;
}

RectTransform::Resolved RectTransform::ResolveFrom(const Resolved* parent) const {
    Resolved out;
    // A root canvas ignores its anchors, offsets, rotation and scale. A canvas below another
    // widget takes the ordinary path further down.
    if (canvas_ && !parent) {
        // A canvas covers the screen; its own space has the pivot at the origin like any widget.
        const Vec2 size = canvas_->Size();
        out.rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
        out.toCanvas = UIMatrix::Translate({pivot_.x * size.x, pivot_.y * size.y});
        return out;
    }
    const Vec2 pmin = parent ? parent->rect.Min() : Vec2{};
    const Vec2 psize = parent ? parent->rect.Size() : Vec2{};
    const Vec2 size{psize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                    psize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    const Vec2 lo{pmin.x + psize.x * anchorMin_.x, pmin.y + psize.y * anchorMin_.y};
    const Vec2 hi{pmin.x + psize.x * anchorMax_.x, pmin.y + psize.y * anchorMax_.y};
    // The reference point lies between the two anchors at the pivot's fraction. It is in the
    // parent's own space, whose origin is the parent's pivot.
    const Vec2 pos{lo.x + (hi.x - lo.x) * pivot_.x + anchoredPosition_.x,
                   lo.y + (hi.y - lo.y) * pivot_.y + anchoredPosition_.y};
    out.rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};

    const Transform& t = GetTransform();
    const Vec3 s = t.LocalScale();
    // Points are scaled, then rotated, then moved, so both turn about the pivot. Scale stays out
    // of the rect, so Size and the layouts using it do not notice the feedback scale.
    const UIMatrix local = UIMatrix::Translate(pos) * UIMatrix::Rotate(t.LocalRotation()) *
                           UIMatrix::Scale({s.x * feedbackScale_, s.y * feedbackScale_});
    out.toCanvas = parent ? parent->toCanvas * local : local;
    return out;
}

RectTransform::Resolved RectTransform::Resolve() const {
    const RectTransform* p = ParentRect();
    if (!p) return ResolveFrom(nullptr);
    const Resolved pr = p->Resolve();
    return ResolveFrom(&pr);
}

UIRect RectTransform::CanvasRect() const {
    const Resolved r = Resolve();
    return Bounds(r.rect, r.toCanvas);
}

UIRect RectTransform::ScreenRect() const {
    const Resolved r = Resolve();
    return Bounds(r.rect, CanvasToScreenOf(RootCanvas()) * r.toCanvas);
}

Vec2 RectTransform::ScreenToLocal(Vec2 pixel) const {
    const Resolved r = Resolve();
    return (CanvasToScreenOf(RootCanvas()) * r.toCanvas).Inverse().Apply(pixel);
}

// Tests in the widget's own space, so a rotated widget is hit by its true shape and not by its
// bounding box.
bool RectTransform::ContainsScreenPoint(Vec2 pixel) const { return Rect().Contains(ScreenToLocal(pixel)); }

}  // namespace hh
