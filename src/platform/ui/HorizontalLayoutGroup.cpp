/*
 * Places the active child widgets in a row inside the padded area. Apply first collects the
 * children and their sizes, then walks them from left to right, writing anchors, size and
 * position.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace hh {

void HorizontalLayoutGroup::Apply() {
    const RectTransform* self = Object().GetComponent<RectTransform>();
    if (!self) return;
    const UIRect area = self->Rect();

    std::vector<RectTransform*> children;
    for (Transform* t : GetTransform().Children())
        if (t->Owner().ActiveSelf())
            if (auto* rt = t->Owner().GetComponent<RectTransform>()) children.push_back(rt);
    if (children.empty()) return;

    // A child's size depends on its anchors, so it is read before the loop below changes them.
    std::vector<Vec2> sizes;
    float total = 0.0f;
    for (RectTransform* c : children) {
        sizes.push_back(c->Size());
        total += sizes.back().x;
    }
    total += spacing_ * static_cast<float>(children.size() - 1);

    // Relies on the enum's order, three columns per row: MiddleRight is 5, giving column 2 (fx 1)
    // and row 1 (fy 0.5).
    const int a = static_cast<int>(alignment_);
    const float fx = (a % 3) * 0.5f;  // left, centre, right
    const float fy = (a / 3) * 0.5f;  // upper, middle, lower
    const float innerW = area.width - padding_.left - padding_.right;
    const float innerH = area.height - padding_.top - padding_.bottom;
    // Children wider than the space make the difference negative: they spill to the right, both
    // sides or the left, by alignment.
    float x = padding_.left + (innerW - total) * fx;
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* c = children[i];
        const Vec2 size = sizes[i];
        const float y = padding_.top + (innerH - size.y) * fy;  // from the top edge down
        // Anchored to the upper-left corner, so that the position does not depend on the group's size.
        c->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        c->SetSizeDelta(size);
        const Vec2 pivot = c->Pivot();
        // Converts the upper-left corner to the pivot's position, y up. With y 10, height 40 and
        // pivot 0.5 the result is -30.
        c->SetAnchoredPosition({x + size.x * pivot.x, -(y + size.y * (1.0f - pivot.y))});
        x += size.x + spacing_;
    }
}

}  // namespace hh
