/*
 * Holds the process-wide layer matrix and answers ray and circle queries against a scene's world.
 * A matrix change only flags the live worlds, which refilter at their next step. Queries return an
 * empty result for a scene without a world, a locked world or unusable input. Otherwise a Box2D
 * callback gathers the fixtures that pass Accepts, and their user data leads back to the
 * colliders.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsConvert.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/scene/Scene.h"

namespace hh {
namespace {

// Built on first use, so it is ready even for calls made during static initialisation.
LayerMatrix& Matrix() {
    static LayerMatrix matrix;
    return matrix;
}

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

bool Accepts(b2Fixture* f, uint32_t layerMask, bool hitTriggers) {
    const Collider2D* c = ColliderOf(f);
    if (!c) return false;
    if (f->IsSensor() && !hitTriggers) return false;
    // The & 31 keeps the shift below the width of the mask, where it is defined. A mask of 8
    // accepts layer 3.
    return (layerMask >> (c->Object().Layer() & 31)) & 1u;
}

class NearestRay : public b2RayCastCallback {
public:
    NearestRay(uint32_t mask, bool triggers) : mask_(mask), triggers_(triggers) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!Accepts(fixture, mask_, triggers_)) return -1.0f;  // ignore and go on
        hit_ = fixture;
        point_ = point;
        normal_ = normal;
        fraction_ = fraction;
        // Box2D reports hits in no fixed order, but clipping the ray makes the last accepted one
        // the nearest: after 0.8 and then 0.3, a hit at 0.5 is no longer reported.
        return fraction;  // only nearer hits from now on
    }
    b2Fixture* hit_ = nullptr;
    b2Vec2 point_, normal_;
    float fraction_ = 1.0f;

private:
    uint32_t mask_;
    bool triggers_;
};

class CircleOverlap : public b2QueryCallback {
public:
    CircleOverlap(b2Vec2 centre, float radius, uint32_t mask, bool triggers, std::vector<Collider2D*>& out)
        : mask_(mask), triggers_(triggers), out_(out) {
        circle_.m_radius = radius;
        xf_.Set(centre, 0.0f);
        // Needs the radius and the transform set first; centre (2,0) with radius 1 gives the box
        // (1,-1) to (3,1).
        circle_.ComputeAABB(&aabb_, xf_, 0);
    }
    bool ReportFixture(b2Fixture* fixture) override {
        if (!Accepts(fixture, mask_, triggers_)) return true;
        Collider2D* c = ColliderOf(fixture);
        // A collider may own several fixtures, and one overlapping fixture is enough to list it.
        if (std::find(out_.begin(), out_.end(), c) != out_.end()) return true;
        // A chain reports once per edge it has near the box: test each fixture only once.
        if (std::find(tested_.begin(), tested_.end(), fixture) != tested_.end()) return true;
        tested_.push_back(fixture);
        const b2Shape* shape = fixture->GetShape();
        const b2Transform& xf = fixture->GetBody()->GetTransform();
        // The callback does not say which child was near, so all are tried, with the cheap box
        // test ahead of the exact one.
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            if (!b2TestOverlap(fixture->GetAABB(child), aabb_)) continue;
            if (b2TestOverlap(&circle_, 0, shape, child, xf_, xf)) {
                out_.push_back(c);
                break;
            }
        }
        return true;
    }
    const b2AABB& Box() const { return aabb_; }

private:
    uint32_t mask_;
    bool triggers_;
    std::vector<Collider2D*>& out_;
    std::vector<const b2Fixture*> tested_;
    b2CircleShape circle_;
    b2Transform xf_;
    b2AABB aabb_;
};

}  // namespace

void Physics2D::SetLayerCollision(int layerA, int layerB, bool collide) {
    // An unchanged pair returns early, which spares every world a refilter that would also wake
    // its dynamic bodies.
    if (Matrix().Collides(layerA, layerB) == collide) return;
    Matrix().SetCollision(layerA, layerB, collide);
    PhysicsWorld2D::RefilterEveryWorld();
}
// A layer outside 0..31 reads as ignored, because Collides answers false for it.
bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) { return !Matrix().Collides(layerA, layerB); }
void Physics2D::ResetLayerCollisions() {
    Matrix().Reset();
    PhysicsWorld2D::RefilterEveryWorld();
}
const LayerMatrix& Physics2D::Layers() { return Matrix(); }

uint32_t Physics2D::LayerMask(std::initializer_list<int> layers) {
    uint32_t mask = 0;
    // Layers 0 and 3 give 1 | 8 = 9. The range test also keeps the shift defined.
    for (int l : layers)
        if (l >= 0 && l < 32) mask |= 1u << l;
    return mask;
}

std::optional<RaycastHit2D> Physics2D::Raycast(Scene& scene, Vec2 origin, Vec2 direction, float distance,
                                               uint32_t layerMask, bool hitTriggers) {
    auto* world = scene.FindService<PhysicsWorld2D>();
    const float length = direction.Length();
    // The distance test is negated so that NaN fails it too; a near-zero direction is refused
    // before the division below.
    if (!world || world->IsLocked() || length < 1e-6f || !(distance > 1e-6f) || !physics::Finite(origin) ||
        !physics::Finite(direction))
        return std::nullopt;
    // Brings an infinite distance down to a finite end point.
    distance = std::min(distance, 1e6f);
    const Vec2 unit = direction / length;
    const b2Vec2 from = physics::ToB2(origin);
    const b2Vec2 to = physics::ToB2(origin + unit * distance);
    // Far from the origin a short ray rounds to a point, which Box2D refuses with an abort.
    if (from == to) return std::nullopt;
    NearestRay ray(layerMask, hitTriggers);
    world->World().RayCast(&ray, from, to);
    if (!ray.hit_) return std::nullopt;
    RaycastHit2D hit;
    hit.point = physics::FromB2(ray.point_);
    hit.normal = physics::FromB2(ray.normal_);
    hit.fraction = ray.fraction_;
    // The direction was made unit length, so a fraction of 0.25 over a distance of 10 is 2.5 world
    // units.
    hit.distance = ray.fraction_ * distance;
    hit.collider = ColliderOf(ray.hit_);
    // The collider cannot be null here, since Accepts refuses fixtures without one.
    hit.rigidbody = hit.collider->AttachedRigidbody();
    return hit;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Scene& scene, Vec2 centre, float radius, uint32_t layerMask,
                                                     bool hitTriggers) {
    std::vector<Collider2D*> found;
    auto* world = scene.FindService<PhysicsWorld2D>();
    if (!world || world->IsLocked() || !(radius > 0.0f) || !std::isfinite(radius) || !physics::Finite(centre))
        return found;
    CircleOverlap query(physics::ToB2(centre), radius, layerMask, hitTriggers, found);
    // Box2D offers the fixtures near the circle's box, and the callback writes the real overlaps
    // straight into found.
    world->World().QueryAABB(&query, query.Box());
    return found;
}

}  // namespace hh
