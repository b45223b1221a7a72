#include "platform/render/PolygonRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Affine2.h"
#include "platform/render/DrawContext.h"
#include "platform/scene/GameObject.h"

namespace hh {

namespace {

float SignedArea(const std::vector<Vec2>& p) {
    float a = 0.0f;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += Vec2::Cross(p[j], p[i]);
    return a * 0.5f;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const float d1 = Vec2::Cross(b - a, p - a), d2 = Vec2::Cross(c - b, p - b), d3 = Vec2::Cross(a - c, p - c);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// Keeps the part of a convex polygon on the inner side of x >= v (axis 0) or y >= v (axis 1), or <= with keepBelow.
std::vector<Vec2> ClipAxis(const std::vector<Vec2>& poly, int axis, float value, bool keepBelow) {
    std::vector<Vec2> out;
    auto coord = [axis](Vec2 p) { return axis == 0 ? p.x : p.y; };
    auto inside = [&](Vec2 p) { return keepBelow ? coord(p) <= value : coord(p) >= value; };
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        const bool ia = inside(a), ib = inside(b);
        if (ia) out.push_back(a);
        if (ia != ib) {
            // The same edge is cut the same way in both neighbouring cells, and the cut point lies exactly on
            // the grid line, so that neighbouring pieces meet without a crack.
            const bool forward = coord(a) < coord(b);
            const Vec2 lo = forward ? a : b, hi = forward ? b : a;
            Vec2 q = Vec2::Lerp(lo, hi, (value - coord(lo)) / (coord(hi) - coord(lo)));
            (axis == 0 ? q.x : q.y) = value;
            out.push_back(q);
        }
    }
    return out;
}

}  // namespace

std::vector<int> PolygonRenderer::Triangulate(const std::vector<Vec2>& outline) {
    std::vector<int> result;
    const int n = static_cast<int>(outline.size());
    if (n < 3 || std::fabs(SignedArea(outline)) < 1e-9f) return result;
    std::vector<int> ring(n);
    for (int i = 0; i < n; ++i) ring[i] = i;
    if (SignedArea(outline) < 0) std::reverse(ring.begin(), ring.end());  // work counter-clockwise
    int guard = 0;
    while (ring.size() > 3 && guard++ < 4 * n * n) {
        bool clipped = false;
        const int m = static_cast<int>(ring.size());
        for (int i = 0; i < m; ++i) {
            const int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            const Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
            if (Vec2::Cross(b - a, c - b) <= 1e-12f) continue;  // reflex or flat corner
            bool empty = true;
            for (int j = 0; j < m && empty; ++j) {
                const int k = ring[j];
                if (k == ia || k == ib || k == ic) continue;
                if (InTriangle(outline[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            result.insert(result.end(), {ia, ib, ic});
            ring.erase(ring.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) {
            // Flat corners only (or a bad outline): drop one so that the rest can be filled.
            ring.erase(ring.begin());
        }
    }
    if (ring.size() == 3 && std::fabs(Vec2::Cross(outline[ring[1]] - outline[ring[0]], outline[ring[2]] - outline[ring[1]])) > 1e-12f)
        result.insert(result.end(), {ring[0], ring[1], ring[2]});
    return result;
}

void PolygonRenderer::SetPoints(std::vector<Vec2> outline) {
    outline_ = std::move(outline);
    dirty_ = true;
}

void PolygonRenderer::SetTexture(TexturePtr texture, Vec2 tileSize) {
    texture_ = std::move(texture);
    tileSize_ = {std::max(tileSize.x, 1e-3f), std::max(tileSize.y, 1e-3f)};
    dirty_ = true;
}

void PolygonRenderer::Rebuild() {
    dirty_ = false;
    chunks_.clear();
    if (outline_.empty()) return;
    localBounds_ = WorldRect::Around(outline_.front());
    for (Vec2 p : outline_) localBounds_.Encapsulate(p);
    const std::vector<int> tris = Triangulate(outline_);

    // Each triangle is cut along the tile grid, so that every piece maps into one copy of the texture.
    const Vec2 tile = tileSize_;
    const int firstColumn = static_cast<int>(std::floor(localBounds_.min.x / tile.x));
    const int lastColumn = static_cast<int>(std::floor(localBounds_.max.x / tile.x));
    chunks_.resize(static_cast<size_t>(lastColumn - firstColumn + 1));
    for (size_t c = 0; c < chunks_.size(); ++c) {
        const float x0 = (firstColumn + static_cast<int>(c)) * tile.x;
        chunks_[c].localBounds = {{x0, localBounds_.min.y}, {x0 + tile.x, localBounds_.max.y}};
    }
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const std::vector<Vec2> tri{outline_[tris[t]], outline_[tris[t + 1]], outline_[tris[t + 2]]};
        WorldRect box = WorldRect::Around(tri[0]);
        box.Encapsulate(tri[1]);
        box.Encapsulate(tri[2]);
        const int cx0 = static_cast<int>(std::floor(box.min.x / tile.x)), cx1 = static_cast<int>(std::floor(box.max.x / tile.x));
        const int cy0 = static_cast<int>(std::floor(box.min.y / tile.y)), cy1 = static_cast<int>(std::floor(box.max.y / tile.y));
        for (int cx = cx0; cx <= cx1; ++cx) {
            std::vector<Vec2> column = ClipAxis(ClipAxis(tri, 0, cx * tile.x, false), 0, (cx + 1) * tile.x, true);
            if (column.size() < 3) continue;
            Chunk& chunk = chunks_[static_cast<size_t>(std::clamp(cx - firstColumn, 0, static_cast<int>(chunks_.size()) - 1))];
            for (int cy = cy0; cy <= cy1; ++cy) {
                const std::vector<Vec2> piece = ClipAxis(ClipAxis(column, 1, cy * tile.y, false), 1, (cy + 1) * tile.y, true);
                if (piece.size() < 3) continue;
                const int base = static_cast<int>(chunk.vertices.size());
                for (Vec2 p : piece) {
                    const Vec2 uv{(p.x - cx * tile.x) / tile.x, 1.0f - (p.y - cy * tile.y) / tile.y};
                    chunk.vertices.push_back({p, color_, uv});
                }
                if (piece.size() == 4) {
                    // A whole cell: fanned from its middle, because a plain two-triangle rectangle is drawn by
                    // the software renderer as a scaled blit, whose rounding leaves cracks between cells.
                    Vec2 mid{};
                    for (Vec2 p : piece) mid += p * 0.25f;
                    chunk.vertices.push_back({mid, color_, {(mid.x - cx * tile.x) / tile.x, 1.0f - (mid.y - cy * tile.y) / tile.y}});
                    for (int k = 0; k < 4; ++k) chunk.indices.insert(chunk.indices.end(), {base + 4, base + k, base + (k + 1) % 4});
                } else {
                    for (int k = 1; k + 1 < static_cast<int>(piece.size()); ++k)
                        chunk.indices.insert(chunk.indices.end(), {base, base + k, base + k + 1});
                }
            }
        }
    }
    std::erase_if(chunks_, [](const Chunk& c) { return c.indices.empty(); });
}

WorldRect PolygonRenderer::WorldBounds() const {
    if (outline_.empty()) return WorldRect::Around(GetTransform().Position().XY());
    WorldRect local = WorldRect::Around(outline_.front());
    for (Vec2 p : outline_) local.Encapsulate(p);
    return Affine2::Of(GetTransform()).Bounds(local.min, local.max);
}

void PolygonRenderer::Draw(DrawContext& context) {
    if (dirty_) Rebuild();
    const Affine2 m = Affine2::Of(GetTransform());
    std::vector<Vertex> world;
    for (const Chunk& chunk : chunks_) {
        if (!m.Bounds(chunk.localBounds.min, chunk.localBounds.max).Overlaps(context.View())) continue;
        world.clear();
        for (const Vertex& v : chunk.vertices) world.push_back({m.Apply(v.position), color_, v.uv});
        context.Triangles(texture_.get(), world, chunk.indices);
    }
}

}  // namespace hh
