#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/math/Vec2.h"

namespace hh {

// Scales its widget up, never down and keeping its shape, until it covers its parent along the chosen
// axes: a backdrop drawn for a range of screen shapes leaves no bands on a shape beyond that range. The
// scale follows the parent's size, so a resized window is covered too.
class CoverScaler : public Behaviour {
public:
    bool coverWidth = true;
    bool coverHeight = true;

    // The scale that covers a parent of this size with a widget of that size (1 when it already does).
    static float ScaleFor(Vec2 widget, Vec2 parent, bool width, bool height);
    void Fit();

    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
};

}  // namespace hh
