/*
 * Draws a polyline of constant width as a textured strip. Draw takes the points in world space,
 * builds one quad per segment and a small disc at each inner point, and hands everything to the
 * context in a single call. The texture's u runs from 0 to 1 over the whole length, and v across
 * the width.
 */
#include "platform/render/LineRenderer.h"

#include <cmath>

#include "platform/scene/Affine2.h"
#include "platform/render/DrawContext.h"
#include "platform/scene/GameObject.h"

namespace hh {

std::vector<Vec2> LineRenderer::WorldPoints() const {
    if (worldSpace_) return points_;
    const Affine2 m = Affine2::Of(GetTransform());
    std::vector<Vec2> out;
    out.reserve(points_.size());
    for (Vec2 p : points_) out.push_back(m.Apply(p));
    return out;
}

WorldRect LineRenderer::WorldBounds() const {
    const std::vector<Vec2> pts = WorldPoints();
    if (pts.empty()) return WorldRect::Around(GetTransform().Position().XY());
    WorldRect box = WorldRect::Around(pts.front());
    for (Vec2 p : pts) box.Encapsulate(p);
    // Half the width on all sides also covers the round joins.
    const float h = width_ * 0.5f;
    box.min -= Vec2{h, h};
    box.max += Vec2{h, h};
    return box;
}

void LineRenderer::Draw(DrawContext& context) {
    const std::vector<Vec2> pts = WorldPoints();
    if (pts.size() < 2 || width_ <= 0.0f || color_.a <= 0.0f) return;
    float total = 0.0f;
    for (size_t i = 1; i < pts.size(); ++i) total += Vec2::Distance(pts[i - 1], pts[i]);
    // Guards the divisions by total when all points coincide.
    if (total <= 0.0f) return;

    std::vector<Vertex> v;
    std::vector<int> idx;
    const float h = width_ * 0.5f;
    float along = 0.0f;
    for (size_t i = 1; i < pts.size(); ++i) {
        const Vec2 a = pts[i - 1], b = pts[i];
        const float len = Vec2::Distance(a, b);
        // Repeated points have no direction, and dividing by their length would fail.
        if (len <= 0.0f) continue;
        // The left-hand normal, half the width long: from (0, 0) to (4, 0) at width 2 it is (0,
        // 1).
        const Vec2 n = Vec2{-(b.y - a.y), b.x - a.x} * (h / len);
        // Segments of length 3 and 1 get u ranges 0..0.75 and 0.75..1.
        const float u0 = along / total, u1 = (along + len) / total;
        along += len;
        const int base = static_cast<int>(v.size());
        v.push_back({a - n, color_, {u0, 1}});
        v.push_back({b - n, color_, {u1, 1}});
        v.push_back({b + n, color_, {u1, 0}});
        v.push_back({a + n, color_, {u0, 0}});
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    // Round joins: a small fan at each inner point fills the gap between two segments.
    constexpr int kFan = 8;
    // Measured afresh, so that a join gets the same u as the segment ends meeting there.
    along = 0.0f;
    // The first and last points get no disc, which leaves the line's ends flat.
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        along += Vec2::Distance(pts[i - 1], pts[i]);
        const Vec2 uv{along / total, 0.5f};
        const int centre = static_cast<int>(v.size());
        v.push_back({pts[i], color_, uv});
        for (int k = 0; k < kFan; ++k) {
            const float angle = 6.2831853f * k / kFan;
            v.push_back({pts[i] + Vec2{std::cos(angle), std::sin(angle)} * h, color_, uv});
        }
        for (int k = 0; k < kFan; ++k) {
            idx.push_back(centre);
            idx.push_back(centre + 1 + k);
            // The remainder closes the disc: after the eighth rim point comes the first again.
            idx.push_back(centre + 1 + (k + 1) % kFan);
        }
    }
    context.Triangles(texture_.get(), v, idx);
}

}  // namespace hh
