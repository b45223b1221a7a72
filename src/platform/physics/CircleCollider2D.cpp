/*
 * Builds one Box2D circle around the collider's offset and rebuilds it when the radius changes; a
 * radius that is not finite is ignored and the old one stays.
 */
#include "platform/physics/CircleCollider2D.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/os/Log.h"
#include "platform/physics/PhysicsConvert.h"

namespace hh {

void CircleCollider2D::SetRadius(float radius) {
    if (!std::isfinite(radius)) return;
    radius_ = radius;
    if (InWorld() || IsActiveAndEnabled()) Rebuild();
}

void CircleCollider2D::BuildShapes(const BodySpace& space) {
    const float r = radius_ * space.scale;
    const Vec2 centre = space.point({0.0f, 0.0f});
    // The negated test rejects NaN as well as zero and negative radii, which SetRadius lets
    // through.
    if (!(r > b2_linearSlop) || !std::isfinite(r) || !physics::Finite(centre)) {
        Log::Warn("circle collider on '" + Object().Name() + "' is too small (radius " + std::to_string(r) +
                  "); no shape");
        return;
    }
    b2CircleShape circle;
    circle.m_p = physics::ToB2(centre);
    circle.m_radius = r;
    AddShape(circle);
}

}  // namespace hh
