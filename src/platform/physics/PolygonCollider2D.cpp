/*
 * Turns the point outline into Box2D polygon shapes. SetPoints stores an outline and starts a
 * rebuild; BuildShapes maps the points into body space, drops unusable and near-duplicate ones,
 * and adds the outline whole or as triangles. The order is made counter-clockwise before the
 * convexity test and the ear clipping, because both read a positive cross product as a left turn.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/os/Log.h"
#include "platform/physics/PhysicsConvert.h"

namespace hh {
namespace {

// Shoelace sum: positive for counter-clockwise order, negative for clockwise, 0 for an empty list.
// The default square gives four cross products of 0.5, so 0.5 * 2 = 1.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0.0f;
    for (size_t i = 0, n = p.size(); i < n; ++i) a += Vec2::Cross(p[i], p[(i + 1) % n]);
    return 0.5f * a;
}

// Expects a, b, c counter-clockwise. A point on an edge counts as inside, so a vertex touching a
// candidate ear blocks it.
bool Inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Vec2::Cross(b - a, p - a) >= 0.0f && Vec2::Cross(c - b, p - b) >= 0.0f && Vec2::Cross(a - c, p - c) >= 0.0f;
}

// Ear clipping of a simple counter-clockwise polygon into triangles.
std::vector<std::array<Vec2, 3>> Triangulate(std::vector<Vec2> p) {
    std::vector<std::array<Vec2, 3>> out;
    // Each pass removes one vertex or leaves the loop, so this bound is generous.
    size_t guard = p.size() * p.size() + 8;
    while (p.size() > 3 && guard-- > 0) {
        const size_t n = p.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            if (Vec2::Cross(b - a, c - b) <= 0.0f) continue;  // reflex corner
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j)
                if (j != i && j != (i + 1) % n && j != (i + n - 1) % n && Inside(p[j], a, b, c)) empty = false;
            if (!empty) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was cut
    }
    if (p.size() == 3) out.push_back({p[0], p[1], p[2]});
    return out;
}

bool Convex(const std::vector<Vec2>& p) {
    for (size_t i = 0, n = p.size(); i < n; ++i)
        if (Vec2::Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) < 0.0f) return false;
    return true;
}

}  // namespace

// Box2D rejects slivers; this many square units is the least a piece may cover.
constexpr float kMinArea = 4.0f * b2_linearSlop * b2_linearSlop;

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    if (InWorld() || IsActiveAndEnabled()) Rebuild();
}

void PolygonCollider2D::BuildShapes(const BodySpace& space) {
    std::vector<Vec2> p;
    for (Vec2 v : points_) {
        if (!physics::Finite(v)) continue;
        const Vec2 b = space.point(v);
        if (!physics::Finite(b)) continue;
        // Measured after the mapping, so points that scaling pushes together are merged too.
        if (p.empty() || Vec2::Distance(p.back(), b) > b2_linearSlop) p.push_back(b);
    }
    // An outline that repeats its first point at the end would otherwise have a zero-length
    // closing edge.
    if (p.size() > 1 && Vec2::Distance(p.front(), p.back()) <= b2_linearSlop) p.pop_back();
    const float area = SignedArea(p);
    if (p.size() < 3 || std::fabs(area) < kMinArea) {
        Log::Warn("polygon collider on '" + Object().Name() + "' has no area; no shape");
        return;
    }
    if (area < 0.0f) std::reverse(p.begin(), p.end());
    std::vector<std::vector<Vec2>> pieces;
    if (p.size() <= b2_maxPolygonVertices && Convex(p)) {
        pieces.push_back(p);
    } else {
        for (const auto& t : Triangulate(p)) pieces.push_back({t[0], t[1], t[2]});
    }
    for (const auto& piece : pieces) {
        // A sliver is left out alone; the other pieces still become shapes.
        if (std::fabs(SignedArea(piece)) < kMinArea) continue;
        b2Vec2 v[b2_maxPolygonVertices];
        for (size_t i = 0; i < piece.size(); ++i) v[i] = physics::ToB2(piece[i]);
        b2PolygonShape shape;
        shape.Set(v, static_cast<int>(piece.size()));
        AddShape(shape);
    }
}

}  // namespace hh
