/*
 * Turns world-space quads and triangles into screen triangles and gathers them in one vertex and
 * index batch, which goes to the device when the texture or the opaque mode changes, on Flush, or
 * at destruction. Quads first lose what would not show: the clear parts of their picture, then
 * what the hidden slabs cover. That cutting works in fractions of the quad's width and height, and
 * the pieces end up in the same batch as uncut quads.
 */
#include "platform/render/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/render/Camera.h"
#include "platform/os/Screen.h"

namespace hh {

// The camera and screen values are copied here, so a later change to either does not reach this
// context. Upright() compares the sine with exactly 0: a roll of 0 passes, but 360 degrees leaves
// a tiny sine and counts as rolled.
DrawContext::DrawContext(RenderDevice& device, const Camera& camera) : device_(device) {
    centre_ = camera.Position();
    screenCentre_ = {Screen::Width() * 0.5f, Screen::Height() * 0.5f};
    ppu_ = camera.PixelsPerUnit();
    view_ = camera.ViewBounds();
    const float radians = camera.Roll() * 3.14159265358979f / 180.0f;
    cos_ = std::cos(radians);
    sin_ = std::sin(radians);
    // Room for 1024 quads, at 4 vertices and 6 indices each.
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

// The last batch is sent here, so the device and the last texture used must still be alive.
DrawContext::~DrawContext() { Flush(); }

// Must run before any vertices are added for the new state: Flush draws the waiting batch with the
// old texture_ and opaque_, so they change only after it.
void DrawContext::Use(const Texture* texture, bool opaque) {
    if (texture != texture_ || opaque != opaque_) {
        Flush();
        texture_ = texture;
        opaque_ = opaque;
    }
}

namespace {

// The part [from, to] of the stretch a..b that lies inside [low, high], as fractions of a..b; false when none.
bool Overlap(float a, float b, float low, float high, float& from, float& to) {
    const float lo = std::max(std::min(a, b), low), hi = std::min(std::max(a, b), high);
    // Also turns away a == b, which would divide by zero below.
    if (lo >= hi) return false;
    // The stretch may run backwards, as in a mirrored picture: a = 1, b = 0 within 0.25..0.5 gives
    // 0.75 and 0.5, which are then swapped.
    from = (lo - a) / (b - a);
    to = (hi - a) / (b - a);
    if (from > to) std::swap(from, to);
    return true;
}

}  // namespace

void DrawContext::Quad(const Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color) {
    Use(texture);
    // A picture with wide see-through margins (a backdrop band, its sky cut away), or partly hidden behind
    // what is drawn later, is drawn only where it shows: the software drawing of a window pays for every
    // pixel covered, even a clear or hidden one.
    if (texture) {
        device_.PrepareToDraw(*texture);
        const Texture::Box& box = texture->Content();
        const bool margins = box.u0 > 0.0f || box.v0 > 0.0f || box.u1 < 1.0f || box.v1 < 1.0f;
        const bool strips = !texture->ContentStrips().empty();
        const bool hidden = slabCount_ > 0;
        // The picture lies unrotated on the quad, though it may be mirrored, and has some extent
        // both ways.
        const bool straight = uvs[3].x == uvs[0].x && uvs[2].x == uvs[1].x && uvs[1].y == uvs[0].y &&
                              uvs[2].y == uvs[3].y && uvs[1].x != uvs[0].x && uvs[3].y != uvs[0].y;
        // Zero for a parallelogram. The cuts are placed along two edges from corner 0, which would
        // put them wrongly in any other shape; the tolerance grows with the quad's size.
        const Vec2 skew = corners[0] + corners[2] - corners[1] - corners[3];
        const float extent = std::fabs(corners[2].x - corners[0].x) + std::fabs(corners[2].y - corners[0].y);
        if ((margins || strips || hidden) && straight && std::fabs(skew.x) + std::fabs(skew.y) <= 1e-4f * extent) {
            const Vec2 across = corners[1] - corners[0], up = corners[3] - corners[0];
            // Cuts across the picture meet exactly only when they run along the pixel grid.
            const bool square = Upright() && across.y == 0.0f && up.x == 0.0f && across.x != 0.0f && up.y != 0.0f;
            if (square && (strips || texture->OpaqueFrom() < 1.0f)) {
                // Its opaque rows (from a strip's opaque line down) are drawn first and without blending, which
                // the software drawing does much faster; the rest over them is disjoint, so the order is free.
                const Texture::Strip whole{box, texture->OpaqueFrom()};
                const std::span<const Texture::Strip> parts = strips ? std::span<const Texture::Strip>(
                                                                           texture->ContentStrips())
                                                                     : std::span(&whole, 1);
                // A see-through tint needs blending even where the picture is opaque, so then all
                // rows go through the blended pass.
                const bool solid = color.a >= 1.0f;
                bool anyOpaque = false;
                for (const Texture::Strip& part : parts)
                    anyOpaque = anyOpaque || (solid && part.opaqueFrom < part.box.v1);
                // Switching the mode flushes the batch, so it is done only when some part has
                // opaque rows.
                if (anyOpaque) {
                    Use(texture, true);
                    for (const Texture::Strip& part : parts) {
                        Texture::Box rows = part.box;
                        // For a solid colour, a part covering v 0.3..1 and opaque from 0.6 draws
                        // 0.6..1 here and 0.3..0.6 in the blended pass.
                        rows.v0 = std::max(rows.v0, part.opaqueFrom);
                        if (rows.v0 < rows.v1) AddShownPart(corners, uvs, rows, color);
                    }
                    Use(texture, false);
                }
                for (const Texture::Strip& part : parts) {
                    Texture::Box rows = part.box;
                    if (solid) rows.v1 = std::min(rows.v1, part.opaqueFrom);
                    if (rows.v0 < rows.v1) AddShownPart(corners, uvs, rows, color);
                }
            } else if (margins || square) {
                // Slabs are cut out only of a square quad; a tilted one is just trimmed to its
                // content box.
                AddShownPart(corners, uvs, box, color, square);
            } else {
                AddQuad(corners, uvs, color);
            }
            return;
        }
    }
    // Quads without a texture come here too and are not cut by the slabs.
    AddQuad(corners, uvs, color);
}

void DrawContext::AddShownPart(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const Texture::Box& part, Color color,
                               bool cutHidden) {
    float s0 = 0.0f, s1 = 1.0f, t0 = 0.0f, t1 = 1.0f;
    if (!Overlap(uvs[0].x, uvs[1].x, part.u0, part.u1, s0, s1) ||
        !Overlap(uvs[0].y, uvs[3].y, part.v0, part.v1, t0, t1))
        return;  // nothing of it shows
    if (!cutHidden || slabCount_ == 0) return AddQuad(corners, uvs, s0, s1, t0, t1, color);
    const Vec2 across = corners[1] - corners[0], up = corners[3] - corners[0];
    // Fractions of the width and of the height at screen points.
    const auto sAt = [&](float screenX) {
        const float x = std::clamp(screenX, -1e6f, 1e6f);
        return (centre_.x + (x - screenCentre_.x) / ppu_ - corners[0].x) / across.x;
    };
    const auto tAt = [&](float screenY) {
        const float y = std::clamp(screenY, -1e6f, 1e6f);
        return (centre_.y + (screenCentre_.y - y) / ppu_ - corners[0].y) / up.y;
    };
    // Only what falls inside some slab is drawn, so the slabs together must span the visible
    // width, including those that hide nothing.
    for (size_t k = 0; k < slabCount_; ++k) {
        const ScreenCover::Slab& slab = slabs_[k];
        // A mirrored quad has a negative across.x, which swaps the two ends; the min and max below
        // put them in order.
        const float a = sAt(slab.x0), b = sAt(slab.x1);
        const float from = std::max(s0, std::min(a, b)), to = std::min(s1, std::max(a, b));
        if (from >= to) continue;
        if (slab.hidden.Empty()) {
            AddQuad(corners, uvs, from, to, t0, t1, color);
            continue;
        }
        const float h0 = tAt(slab.hidden.top), h1 = tAt(slab.hidden.bottom);
        AddQuadAround(corners, uvs, from, to, t0, t1, std::min(h0, h1), std::max(h0, h1), color);
    }
}

void DrawContext::AddQuadAround(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], float s0, float s1, float t0, float t1,
                                float h0, float h1, Color color) {
    // With t 0..1 and 0.4..0.7 hidden, the pieces 0..0.4 and 0.7..1 remain.
    if (h0 <= t0 && h1 >= t1) return;  // all of it is hidden
    if (h1 <= t0 || h0 >= t1) return AddQuad(corners, uvs, s0, s1, t0, t1, color);
    if (h0 > t0) AddQuad(corners, uvs, s0, s1, t0, h0, color);
    if (h1 < t1) AddQuad(corners, uvs, s0, s1, h1, t1, color);
}

void DrawContext::AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], float s0, float s1, float t0, float t1,
                          Color color) {
    // An uncut quad keeps its exact corners and uvs, without rounding from the interpolation
    // below.
    if (s0 == 0.0f && s1 == 1.0f && t0 == 0.0f && t1 == 1.0f) return AddQuad(corners, uvs, color);
    const Vec2 across = corners[1] - corners[0], up = corners[3] - corners[0];
    const float du = uvs[1].x - uvs[0].x, dv = uvs[3].y - uvs[0].y;
    const float s[4] = {s0, s1, s1, s0}, t[4] = {t0, t0, t1, t1};
    Vec2 c[4], uv[4];
    for (int i = 0; i < 4; ++i) {
        c[i] = corners[0] + across * s[i] + up * t[i];
        uv[i] = {uvs[0].x + du * s[i], uvs[0].y + dv * t[i]};
    }
    AddQuad(c, uv, color);
}

void DrawContext::AddQuad(const Vec2 (&c)[4], const Vec2 (&uv)[4], Color color) {
    // Indices count from the start of the batch, so each quad's are shifted by the vertices
    // already waiting.
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({ToScreen(c[i]), color, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void DrawContext::Triangles(const Texture* texture, const std::vector<Vertex>& worldVertices,
                            const std::vector<int>& indices) {
    Use(texture);
    const int base = static_cast<int>(vertices_.size());
    for (const Vertex& v : worldVertices) vertices_.push_back({ToScreen(v.position), v.color, v.uv});
    if (indices.empty()) {
        // Leftover vertices that make no full triangle are not indexed: 7 vertices give 6 indices.
        const int n = static_cast<int>(worldVertices.size()) / 3 * 3;
        for (int i = 0; i < n; ++i) indices_.push_back(base + i);
    } else {
        for (int i : indices) indices_.push_back(base + i);
    }
}

void DrawContext::Flush() {
    if (!indices_.empty()) device_.DrawTriangles(texture_, vertices_, indices_, opaque_);
    // Cleared even when nothing was drawn, since vertices can be waiting without indices; the next
    // base then starts at 0 again.
    vertices_.clear();
    indices_.clear();
}

}  // namespace hh
