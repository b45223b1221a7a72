#pragma once
#include "platform/scene/Transform.h"
#include "platform/math/Vec2.h"
#include "platform/math/WorldRect.h"

namespace hh {

// An object's local-to-world mapping taken once, so that many points can be mapped without trigonometry.
struct Affine2 {
    Vec2 origin;
    Vec2 axisX{1, 0};
    Vec2 axisY{0, 1};

    static Affine2 Of(const Transform& t) {
        const Vec2 o = t.TransformPoint({0, 0});
        return {o, t.TransformPoint({1, 0}) - o, t.TransformPoint({0, 1}) - o};
    }
    Vec2 Apply(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
    // The world box around a local box.
    WorldRect Bounds(Vec2 localMin, Vec2 localMax) const {
        WorldRect box = WorldRect::Around(Apply(localMin));
        box.Encapsulate(Apply({localMax.x, localMin.y}));
        box.Encapsulate(Apply(localMax));
        box.Encapsulate(Apply({localMin.x, localMax.y}));
        return box;
    }
};

}  // namespace hh
