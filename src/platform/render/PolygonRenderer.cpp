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
    if (ring.size() == 3 &&
        std::fabs(Vec2::Cross(outline[ring[1]] - outline[ring[0]], outline[ring[2]] - outline[ring[1]])) > 1e-12f)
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

namespace {

// The usual ground shape: a line running left to right (or right to left) over a flat bottom edge. Gives the
// line left to right, from bottom corner to bottom corner, and the bottom's height.
bool LineOverFlatBottom(const std::vector<Vec2>& outline, std::vector<Vec2>& line, float& bottom) {
    const size_t n = outline.size();
    if (n < 4) return false;
    bottom = outline[0].y;
    for (Vec2 p : outline) bottom = std::min(bottom, p.y);
    size_t corner = n;  // the bottom edge runs from outline[corner] to the next point
    for (size_t i = 0; i < n; ++i)
        if (outline[i].y == bottom && outline[(i + 1) % n].y == bottom) {
            if (corner != n) return false;  // more than one edge along the bottom
            corner = i;
        }
    if (corner == n) return false;
    line.clear();
    for (size_t k = 1; k <= n; ++k) line.push_back(outline[(corner + k) % n]);
    if (line.back().x < line.front().x) std::reverse(line.begin(), line.end());
    for (size_t i = 1; i < line.size(); ++i)
        if (line[i].x < line[i - 1].x) return false;  // it turns back: not a line over the bottom
    return line.front().x < line.back().x;
}

bool IsRectangle(const std::vector<Vec2>& p) {
    return p.size() == 4 && ((p[0].x == p[3].x && p[1].x == p[2].x && p[0].y == p[1].y && p[2].y == p[3].y) ||
                             (p[0].x == p[1].x && p[2].x == p[3].x && p[1].y == p[2].y && p[3].y == p[0].y));
}

}  // namespace

void PolygonRenderer::AddPiece(Chunk& chunk, const std::vector<Vec2>& cut, int cx, int cy) const {
    // Corners that coincide (a slice under a stretch that starts at the line's lowest point) would make
    // empty triangles, which the software renderer may take for a rectangle.
    std::vector<Vec2> piece;
    for (Vec2 p : cut)
        if (piece.empty() || p.x != piece.back().x || p.y != piece.back().y) piece.push_back(p);
    while (piece.size() > 1 && piece.back().x == piece.front().x && piece.back().y == piece.front().y) piece.pop_back();
    if (piece.size() < 3) return;
    const Vec2 tile = tileSize_;
    const int base = static_cast<int>(chunk.vertices.size());
    for (Vec2 p : piece) {
        const Vec2 uv{(p.x - cx * tile.x) / tile.x, 1.0f - (p.y - cy * tile.y) / tile.y};
        chunk.vertices.push_back({p, color_, uv});
    }
    if (piece.size() == 4 && (!underLine_ || IsRectangle(piece))) {
        // A whole cell: fanned from its middle, because a plain two-triangle rectangle is drawn by
        // the software renderer as a scaled blit, whose rounding leaves cracks between cells.
        Vec2 mid{};
        for (Vec2 p : piece) mid += p * 0.25f;
        chunk.vertices.push_back(
            {mid, color_, {(mid.x - cx * tile.x) / tile.x, 1.0f - (mid.y - cy * tile.y) / tile.y}});
        for (int k = 0; k < 4; ++k) chunk.indices.insert(chunk.indices.end(), {base + 4, base + k, base + (k + 1) % 4});
    } else {
        for (int k = 1; k + 1 < static_cast<int>(piece.size()); ++k)
            chunk.indices.insert(chunk.indices.end(), {base, base + k, base + k + 1});
    }
}

void PolygonRenderer::Rebuild() {
    dirty_ = false;
    chunks_.clear();
    if (outline_.empty()) return;
    localBounds_ = WorldRect::Around(outline_.front());
    for (Vec2 p : outline_) localBounds_.Encapsulate(p);

    const Vec2 tile = tileSize_;
    const int firstColumn = static_cast<int>(std::floor(localBounds_.min.x / tile.x));
    const int lastColumn = static_cast<int>(std::floor(localBounds_.max.x / tile.x));
    chunks_.resize(static_cast<size_t>(lastColumn - firstColumn + 1));
    for (size_t c = 0; c < chunks_.size(); ++c) {
        const float x0 = (firstColumn + static_cast<int>(c)) * tile.x;
        chunks_[c].localBounds = {{x0, localBounds_.min.y}, {x0 + tile.x, localBounds_.max.y}};
    }
    auto chunkOf = [&](int cx) -> Chunk& {
        return chunks_[static_cast<size_t>(std::clamp(cx - firstColumn, 0, static_cast<int>(chunks_.size()) - 1))];
    };
    underLine_ = LineOverFlatBottom(outline_, line_, bottom_);
    if (underLine_) {
        chunks_.clear();  // a chunk a cell, so that the cells out of view are skipped too
        BuildUnderLine(line_, bottom_);
    } else {
        // Each triangle is cut along the tile grid, so that every piece maps into one copy of the texture.
        const std::vector<int> tris = Triangulate(outline_);
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            const std::vector<Vec2> tri{outline_[tris[t]], outline_[tris[t + 1]], outline_[tris[t + 2]]};
            WorldRect box = WorldRect::Around(tri[0]);
            box.Encapsulate(tri[1]);
            box.Encapsulate(tri[2]);
            const int cx0 = static_cast<int>(std::floor(box.min.x / tile.x)),
                      cx1 = static_cast<int>(std::floor(box.max.x / tile.x));
            const int cy0 = static_cast<int>(std::floor(box.min.y / tile.y)),
                      cy1 = static_cast<int>(std::floor(box.max.y / tile.y));
            for (int cx = cx0; cx <= cx1; ++cx) {
                std::vector<Vec2> column = ClipAxis(ClipAxis(tri, 0, cx * tile.x, false), 0, (cx + 1) * tile.x, true);
                if (column.size() < 3) continue;
                for (int cy = cy0; cy <= cy1; ++cy) {
                    const std::vector<Vec2> piece = ClipAxis(ClipAxis(column, 1, cy * tile.y, false), 1,
                                                             (cy + 1) * tile.y, true);
                    if (piece.size() >= 3) AddPiece(chunkOf(cx), piece, cx, cy);
                }
            }
        }
    }
    std::erase_if(chunks_, [](const Chunk& c) { return c.indices.empty(); });
}

// Ground under a line: a long thin triangle costs the software drawing of a window far more than its
// pixels, so each tile cell is filled with one rectangle where it lies wholly under the line, and with a
// slice under each stretch of the line where the line crosses it.
void PolygonRenderer::BuildUnderLine(const std::vector<Vec2>& line, float bottom) {
    const Vec2 tile = tileSize_;
    const int cy0 = static_cast<int>(std::floor(bottom / tile.y));
    const int cx0 = static_cast<int>(std::floor(line.front().x / tile.x)),
              cx1 = static_cast<int>(std::floor(line.back().x / tile.x));
    size_t first = 0;  // the first stretch of the line that reaches into the column
    for (int cx = cx0; cx <= cx1; ++cx) {
        const float x0 = std::max(line.front().x, cx * tile.x), x1 = std::min(line.back().x, (cx + 1) * tile.x);
        if (x1 <= x0) continue;
        while (first + 2 < line.size() && line[first + 1].x <= x0) ++first;
        // The stretches of the line over [x0, x1], cut at the column's sides.
        std::vector<Vec2> part;
        for (size_t i = first; i + 1 < line.size() && line[i].x < x1; ++i) {
            const Vec2 a = line[i], b = line[i + 1];
            if (b.x <= x0 || b.x == a.x) continue;
            const auto at = [&](float x) { return Vec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
            const Vec2 from = a.x < x0 ? at(x0) : a, to = b.x > x1 ? at(x1) : b;
            if (part.empty() || part.back().x != from.x || part.back().y != from.y) part.push_back(from);
            part.push_back(to);
        }
        if (part.size() < 2) continue;
        float low = part.front().y, high = part.front().y;
        for (Vec2 p : part) {
            low = std::min(low, p.y);
            high = std::max(high, p.y);
        }
        const int cy1 = static_cast<int>(std::floor(high / tile.y));
        for (int cy = cy0; cy <= cy1; ++cy) {
            const float y0 = std::max(bottom, cy * tile.y), y1 = (cy + 1) * tile.y;
            if (y1 <= y0) continue;
            Chunk& chunk = chunks_.emplace_back();
            chunk.localBounds = {{x0, y0}, {x1, std::min(y1, high)}};
            if (y1 <= low) {
                AddPiece(chunk, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, cx, cy);
                continue;
            }
            if (y0 < low) {
                // Under the line's lowest point in the column: a rectangle too.
                AddPiece(chunk, {{x0, y0}, {x1, y0}, {x1, low}, {x0, low}}, cx, cy);
            }
            for (size_t i = 0; i + 1 < part.size(); ++i) {
                if (part[i + 1].x <= part[i].x) continue;
                const std::vector<Vec2> slice{{part[i].x, low}, {part[i + 1].x, low}, part[i + 1], part[i]};
                const std::vector<Vec2> piece = ClipAxis(ClipAxis(slice, 1, y0, false), 1, y1, true);
                if (piece.size() >= 3) AddPiece(chunk, piece, cx, cy);
            }
        }
    }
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

bool PolygonRenderer::CoverScreen(DrawContext& context, ScreenCover& cover) {
    if (dirty_) Rebuild();
    if (!underLine_ || color_.a < 1.0f || !context.Upright()) return false;
    if (texture_) {
        context.Device().PrepareToDraw(*texture_);
        if (texture_->IsPlaceholder() || texture_->OpaqueFrom() > 0.0f) return false;
    }
    const Affine2 m = Affine2::Of(GetTransform());
    if (m.axisX.y != 0.0f || m.axisY.x != 0.0f || m.axisX.x <= 0.0f || m.axisY.y <= 0.0f) return false;
    const WorldRect bounds = WorldBounds();
    const float left = context.ToScreen(bounds.min).x, right = context.ToScreen(bounds.max).x;
    const int first = std::max(0, static_cast<int>(left)), last = std::min(cover.Width() - 1, static_cast<int>(right));
    const float bottomY = context.ToScreen(m.Apply({0.0f, bottom_})).y;
    // Half a pixel inside the line: the rasteriser rounds edges to a fine grid.
    constexpr float kMargin = 0.5f;
    size_t i = 0;
    bool any = false;
    for (int c = first; c <= last; ++c) {
        const float x = (context.ToWorld({c + 0.5f, 0.0f}).x - m.origin.x) / m.axisX.x;
        if (x < line_.front().x || x > line_.back().x) continue;
        while (i + 2 < line_.size() && line_[i + 1].x < x) ++i;
        const Vec2 a = line_[i], b = line_[i + 1];
        const float h = b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : std::min(a.y, b.y);
        const float top = context.ToScreen(m.Apply({x, h})).y;
        cover.AddColumn(c, top + kMargin, bottomY - 0.01f);
        any = true;
    }
    return any;
}

}  // namespace hh
