/*
 * Computes the scale at which a widget covers its parent and writes it to the transform, once at
 * start and again in each LateUpdate. Without a parent rect the scale is left alone.
 */
#include "platform/ui/CoverScaler.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Transform.h"

namespace hh {

float CoverScaler::ScaleFor(Vec2 widget, Vec2 parent, bool width, bool height) {
    float s = 1.0f;
    // A widget 1280 wide in a parent 1600 wide needs 1.25; zero-sized axes are skipped to avoid
    // dividing by zero.
    if (width && widget.x > 0.0f) s = std::max(s, parent.x / widget.x);
    if (height && widget.y > 0.0f) s = std::max(s, parent.y / widget.y);
    return s;
}

void CoverScaler::Fit() {
    const RectTransform* rect = Object().GetComponent<RectTransform>();
    const RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (!parent) return;
    const float s = ScaleFor(rect->Size(), parent->Size(), coverWidth, coverHeight);
    Transform& t = GetTransform();
    if (t.LocalScale().x != s) t.SetLocalScale(s);
}

}  // namespace hh
