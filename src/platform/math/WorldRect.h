/*
 * Answers containment and overlap questions for a box held as two corners, and builds or grows
 * such a box; the tests assume that min does not exceed max on either axis.
 */
#pragma once
#include <algorithm>

#include "platform/math/Vec2.h"

namespace hh {

// An axis-aligned box in world units (renderer bounds, the camera's view).
struct WorldRect {
    Vec2 min;
    Vec2 max;

    constexpr Vec2 Center() const { return (min + max) * 0.5f; }
    constexpr Vec2 Size() const { return max - min; }
    constexpr bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    // Edges count as overlap: boxes spanning x 0 to 2 and 2 to 5 meet at 2 and pass.
    constexpr bool Overlaps(const WorldRect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    void Encapsulate(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    static constexpr WorldRect Around(Vec2 p) { return {p, p}; }
    static constexpr WorldRect FromCenter(Vec2 c, Vec2 size) { return {c - size * 0.5f, c + size * 0.5f}; }
};

}  // namespace hh
