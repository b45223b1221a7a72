/*
 * Turns local points into Box2D edge or chain fixtures. The setters store their value and ask the
 * base class for a rebuild; BuildShapes then maps the points into the body's space, filters them
 * and hands the shapes to AddShape.
 */
#include "platform/physics/EdgeCollider2D.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/os/Log.h"
#include "platform/physics/PhysicsConvert.h"

namespace hh {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    // An enabled collider whose last points gave no shape is not InWorld, so the second test lets
    // better points bring it back.
    if (InWorld() || IsActiveAndEnabled()) Rebuild();
}

void EdgeCollider2D::SetTwoSided(bool twoSided) {
    if (twoSided == twoSided_) return;
    twoSided_ = twoSided;
    if (InWorld() || IsActiveAndEnabled()) Rebuild();
}

void EdgeCollider2D::BuildShapes(const BodySpace& space) {
    // Box2D wants neighbours further apart than its slop; closer points are dropped.
    std::vector<b2Vec2> p;
    p.reserve(points_.size());
    for (Vec2 v : points_) {
        if (!physics::Finite(v)) continue;
        const Vec2 mapped = space.point(v);
        if (!physics::Finite(mapped)) continue;
        const b2Vec2 b = physics::ToB2(mapped);
        // The gap must exceed twice the slop, measured from the last point kept.
        if (p.empty() || b2DistanceSquared(p.back(), b) > 4.0f * b2_linearSlop * b2_linearSlop) p.push_back(b);
    }
    if (p.size() < 2) {
        Log::Warn("edge collider on '" + Object().Name() + "' needs two points apart; no shape");
        return;
    }
    if (twoSided_) {
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            b2EdgeShape edge;
            edge.SetTwoSided(p[i], p[i + 1]);
            AddShape(edge);
        }
        return;
    }
    // Box2D's chain is solid on the left of its point order; ours is solid on the right.
    std::reverse(p.begin(), p.end());
    b2ChainShape chain;
    // Ghost points carry the end edges straight on: p[0] = (2,0) and p[1] = (1,0) give prev =
    // (3,0).
    const b2Vec2 prev = p[0] + (p[0] - p[1]);
    const b2Vec2 next = p.back() + (p.back() - p[p.size() - 2]);
    chain.CreateChain(p.data(), static_cast<int>(p.size()), prev, next);
    AddShape(chain);
}

}  // namespace hh
