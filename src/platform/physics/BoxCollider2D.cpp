/*
 * Turns a size into a four-cornered Box2D polygon in the body's frame; a new size rebuilds the
 * shape, and a box that is too small gets a warning instead.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/os/Log.h"
#include "platform/physics/PhysicsConvert.h"

namespace hh {

void BoxCollider2D::SetSize(Vec2 size) {
    if (!physics::Finite(size)) return;
    size_ = size;
    if (InWorld() || IsActiveAndEnabled()) Rebuild();
}

void BoxCollider2D::BuildShapes(const BodySpace& space) {
    const float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
    b2Vec2 v[4];
    const Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    for (int i = 0; i < 4; ++i) v[i] = physics::ToB2(space.point(corners[i]));
    // The scaled box may be a parallelogram; it must still cover some area.
    const float area = std::fabs(b2Cross(v[1] - v[0], v[3] - v[0]));
    // The negated comparison makes a NaN area fail too. The edge checks catch slivers: 1000 slops
    // by half a slop has an area of 500 slops squared, well over 4, yet one edge is too short.
    if (!(area > 4.0f * b2_linearSlop * b2_linearSlop) || !std::isfinite(area) ||
        b2Distance(v[0], v[1]) <= b2_linearSlop || b2Distance(v[0], v[3]) <= b2_linearSlop) {
        Log::Warn("box collider on '" + Object().Name() + "' is too small; no shape");
        return;
    }
    b2PolygonShape shape;
    shape.Set(v, 4);
    AddShape(shape);
}

}  // namespace hh
