/*
 * Turns a polyline into textured quads, kept in chunks until the shape changes. Setters that
 * affect the shape only mark the mesh as stale, and the next draw rebuilds it. Drawing skips
 * chunks outside the view and applies the current transform and colour to the rest, so moving or
 * recolouring needs no rebuild.
 */
#include "platform/render/StripRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Affine2.h"
#include "platform/render/DrawContext.h"
#include "platform/scene/GameObject.h"

namespace hh {

void StripRenderer::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    dirty_ = true;
}

void StripRenderer::SetWidth(float width) {
    width_ = std::max(0.0f, width);
    dirty_ = true;
}

void StripRenderer::SetLineAt(float fraction) {
    lineAt_ = std::clamp(fraction, 0.0f, 1.0f);
    dirty_ = true;
}

void StripRenderer::SetTexture(TexturePtr texture, float tileLength) {
    texture_ = std::move(texture);
    // Kept above zero because Rebuild divides by it and advances by it along the line.
    tileLength_ = std::max(tileLength, 1e-3f);
    dirty_ = true;
}

void StripRenderer::Rebuild() {
    dirty_ = false;
    chunks_.clear();
    // Drop repeated points: they have no direction.
    std::vector<Vec2> pts;
    for (Vec2 p : points_)
        if (pts.empty() || Vec2::Distance(pts.back(), p) > 1e-6f) pts.push_back(p);
    if (pts.size() < 2) return;

    // Offsets at each point along the mitred normal, limited so that sharp corners do not spike.
    const size_t n = pts.size();
    std::vector<Vec2> miter(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 dirIn = i > 0 ? (pts[i] - pts[i - 1]).Normalized() : (pts[1] - pts[0]).Normalized();
        const Vec2 dirOut = i + 1 < n ? (pts[i + 1] - pts[i]).Normalized() : dirIn;
        const Vec2 nIn{-dirIn.y, dirIn.x}, nOut{-dirOut.y, dirOut.x};
        Vec2 m = (nIn + nOut).Normalized();
        // Where the line turns straight back the two normals cancel out, so the outgoing one is
        // used.
        if (m.SqrLength() < 1e-6f) m = nOut;
        // Dividing by the cosine of half the turn keeps the band's width through a corner: a right
        // angle has 0.707, so the offset is 1.414 long. The floor of 0.35 caps it at about 2.86.
        const float cosHalf = std::max(Vec2::Dot(m, nOut), 0.35f);
        miter[i] = m * (1.0f / cosHalf);
    }
    const float up = width_ * lineAt_, down = width_ * (1.0f - lineAt_);

    constexpr int kSegmentsPerChunk = 32;
    float along = 0.0f;
    for (size_t i = 1; i < n; ++i) {
        // Starts a chunk at segments 1, 33, 65 and so on, so that Draw can skip the far parts of a
        // long line.
        if ((i - 1) % kSegmentsPerChunk == 0) chunks_.push_back({WorldRect::Around(pts[i - 1]), {}, {}});
        Chunk& chunk = chunks_.back();
        const Vec2 a = pts[i - 1], b = pts[i];
        // Above zero because repeated points were dropped, so it can be divided by below.
        const float len = Vec2::Distance(a, b);
        // Cut the segment where the texture repeats, so that every piece maps into one copy.
        float t0 = 0.0f;
        // With tile length 4, a segment of length 6 starting 3 along the line is cut at 4 and 8,
        // giving pieces with u from 0.75 to 1, 0 to 1 and 0 to 0.25.
        while (t0 < 1.0f - 1e-6f) {
            const float s0 = along + t0 * len;
            // The small nudge keeps a start that rounding left just below a boundary from falling
            // into the previous copy.
            const float tileStart = std::floor(s0 / tileLength_ + 1e-5f) * tileLength_;
            const float s1 = std::min(along + len, tileStart + tileLength_);
            const float t1 = std::min(1.0f, (s1 - along) / len);
            const Vec2 p0 = Vec2::Lerp(a, b, t0), p1 = Vec2::Lerp(a, b, t1);
            // Both ends of a cut use the same interpolated offset, so neighbouring pieces meet
            // without a gap.
            const Vec2 m0 = Vec2::Lerp(miter[i - 1], miter[i], t0), m1 = Vec2::Lerp(miter[i - 1], miter[i], t1);
            const float u0 = (s0 - tileStart) / tileLength_, u1 = (s1 - tileStart) / tileLength_;
            const int base = static_cast<int>(chunk.vertices.size());
            chunk.vertices.push_back({p0 - m0 * down, color_, {u0, 1}});
            chunk.vertices.push_back({p1 - m1 * down, color_, {u1, 1}});
            chunk.vertices.push_back({p1 + m1 * up, color_, {u1, 0}});
            chunk.vertices.push_back({p0 + m0 * up, color_, {u0, 0}});
            for (int k : {0, 1, 2, 0, 2, 3}) chunk.indices.push_back(base + k);
            for (int k = 0; k < 4; ++k) chunk.localBounds.Encapsulate(chunk.vertices[base + k].position);
            // Stops the loop if rounding leaves no progress, which would otherwise repeat forever.
            if (t1 <= t0) break;
            t0 = t1;
        }
        along += len;
    }
    localBounds_ = chunks_.front().localBounds;
    for (const Chunk& c : chunks_) {
        localBounds_.Encapsulate(c.localBounds.min);
        localBounds_.Encapsulate(c.localBounds.max);
    }
}

WorldRect StripRenderer::WorldBounds() const {
    // Works from the points, since the chunks may be stale until the next draw.
    if (points_.empty()) return WorldRect::Around(GetTransform().Position().XY());
    WorldRect local = WorldRect::Around(points_.front());
    for (Vec2 p : points_) local.Encapsulate(p);
    const float pad = width_ * 2.0f;  // mitred corners reach a little further than the width
    local.min -= Vec2{pad, pad};
    local.max += Vec2{pad, pad};
    return Affine2::Of(GetTransform()).Bounds(local.min, local.max);
}

void StripRenderer::Draw(DrawContext& context) {
    if (dirty_) Rebuild();
    const Affine2 m = Affine2::Of(GetTransform());
    std::vector<Vertex> world;
    for (const Chunk& chunk : chunks_) {
        if (!m.Bounds(chunk.localBounds.min, chunk.localBounds.max).Overlaps(context.View())) continue;
        world.clear();
        // Takes the current colour, not the one stored at the rebuild, because SetColor does not
        // mark the mesh as stale.
        for (const Vertex& v : chunk.vertices) world.push_back({m.Apply(v.position), color_, v.uv});
        context.Triangles(texture_.get(), world, chunk.indices);
    }
}

}  // namespace hh
