#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/math/Vec2.h"

namespace hh {

// Where a layout group puts its children inside the space left by the padding.
enum class UIAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct UIPadding {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;  // canvas units
};

// Lines up the active child widgets from left to right, each at its own size, with spacing between them.
// It lays them out every frame (after Update) while enabled; switched off, it leaves them where they are,
// so that they can be animated from the places it gave them.
class HorizontalLayoutGroup : public Behaviour {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    UIPadding Padding() const { return padding_; }
    void SetPadding(UIPadding padding) { padding_ = padding; }
    UIAlignment ChildAlignment() const { return alignment_; }
    void SetChildAlignment(UIAlignment a) { alignment_ = a; }

    // Lays the children out now.
    void Apply();
    void LateUpdate() override { Apply(); }

private:
    float spacing_ = 0.0f;
    UIPadding padding_{};
    UIAlignment alignment_ = UIAlignment::UpperLeft;
};

}  // namespace hh
