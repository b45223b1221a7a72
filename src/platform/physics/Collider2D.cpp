/*
 * Turns a collider component into Box2D fixtures and keeps them in step with its object. Rebuild
 * picks the body and passes it to AttachTo, which has the subclass's BuildShapes add each fixture
 * through AddShape. DetachFromBody undoes this and runs first in every attach, so the fixtures sit
 * on one body at a time: that of rigidbody_ or the static ownBody_. Each fixture's user data
 * points back to its collider, which is how contacts are traced to their colliders.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/os/Log.h"
#include "platform/physics/PhysicsConvert.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"

namespace hh {

using physics::FromB2;
using physics::ToB2;

Collider2D::~Collider2D() { DetachFromBody(); }

void Collider2D::OnEnable() { Rebuild(); }
void Collider2D::OnDisable() { DetachFromBody(); }

GameObject& Collider2D::PartyObject() const { return rigidbody_ ? rigidbody_->Object() : Object(); }

// The search starts at the collider's own object and climbs; a disabled Rigidbody2D is passed over
// and the climb goes on. Null leads to a static body.
Rigidbody2D* Collider2D::FindBody() const {
    for (GameObject* o = &Object(); o; o = o->Parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && rb->IsActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider2D::Rebuild() {
    if (!IsActiveAndEnabled()) {
        DetachFromBody();
        return;
    }
    Rigidbody2D* rb = FindBody();
    if (rb && !rb->Body()) {
        DetachFromBody();  // that body takes this collider when it enters the world
        return;
    }
    AttachTo(rb);
}

void Collider2D::AttachTo(Rigidbody2D* rb) {
    DetachFromBody();
    PhysicsWorld2D& world = OwnerScene().Service<PhysicsWorld2D>();
    // Box2D allows no new bodies or fixtures during a step. world_ is still null here, so a later
    // detach has nothing to undo.
    if (world.IsLocked()) {
        Log::Error("collider on '" + Object().Name() +
                   "' was changed inside the physics step; it stays out of the world");
        return;
    }
    world_ = &world;
    const Transform& own = GetTransform();
    b2Body* body = nullptr;
    if (rb && rb->Body()) {
        rigidbody_ = rb;
        body = rb->Body();
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        ownBodyPosition_ = own.Position().XY();
        ownBodyRotation_ = own.Rotation();
        if (!physics::Finite(ownBodyPosition_) || !std::isfinite(ownBodyRotation_)) {
            Log::Warn("collider on '" + Object().Name() +
                      "': the object's pose is not a number; it stays out of the world");
            world_ = nullptr;
            return;
        }
        def.position = ToB2(ownBodyPosition_);
        def.angle = ownBodyRotation_ * physics::kDegToRad;
        ownBody_ = world.World().CreateBody(&def);
        body = ownBody_;
    }

    // Shapes are placed by where this object stands relative to the body's object (the body frame is unscaled).
    const Transform& bodyT = rigidbody_ ? rigidbody_->GetTransform() : own;
    const Vec2 bodyPos = bodyT.Position().XY();
    const float bodyRot = bodyT.Rotation();
    const Vec2 offset = offset_;
    BodySpace space;
    // The local point goes to world space, scale included, then into the body's frame. With the
    // body at (10, 0) turned 90 degrees, world point (10, 2) is (0, 2) away and becomes (2, 0)
    // once turned back.
    space.point = [&own, bodyPos, bodyRot, offset](Vec2 local) {
        return physics::Rotate(own.TransformPoint(local + offset) - bodyPos, -bodyRot);
    };
    const Vec2 scale = own.LossyScale();
    space.scale = std::max(std::fabs(scale.x), std::fabs(scale.y));
    // Set only while BuildShapes runs; AddShape does nothing without it.
    buildBody_ = body;
    BuildShapes(space);
    buildBody_ = nullptr;

    if (rigidbody_) {
        rigidbody_->Attach(*this);
        rigidbody_->RefreshMass();
    }
    // Box2D updates no contact between a static and a sleeping body, so a resting body would not
    // notice the new trigger.
    if (ownBody_ && isTrigger_) world.WakeBodiesTouching(*ownBody_);
    world.Register(*this);
    registered_ = true;
    filteredLayer_ = Object().Layer();
}

void Collider2D::AddShape(const b2Shape& shape) {
    if (!buildBody_) return;
    b2FixtureDef def;
    def.shape = &shape;
    def.density = density_;
    def.friction = material_.friction;
    def.restitution = material_.bounciness;
    def.isSensor = isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixtures_.push_back(buildBody_->CreateFixture(&def));
}

void Collider2D::DetachFromBody() {
    // Without a world there is nothing to destroy, only pointers to clear.
    if (!world_) {
        fixtures_.clear();
        rigidbody_ = nullptr;
        ownBody_ = nullptr;
        return;
    }
    // The Rigidbody2D may have lost its body already; Box2D destroys a body's fixtures with it, so
    // they must not be destroyed again.
    b2Body* body = rigidbody_ ? rigidbody_->Body() : ownBody_;
    if (body)
        for (b2Fixture* f : fixtures_) body->DestroyFixture(f);
    fixtures_.clear();
    if (ownBody_) world_->World().DestroyBody(ownBody_);
    ownBody_ = nullptr;
    if (rigidbody_) {
        // The link is cut before the calls, so during them this collider no longer counts as
        // attached and its fixtures are already gone from the mass.
        Rigidbody2D* rb = rigidbody_;
        rigidbody_ = nullptr;
        rb->Detach(*this);
        rb->RefreshMass();
    }
    if (registered_) world_->Unregister(*this);
    registered_ = false;
    world_ = nullptr;
}

// Drops the pointers without touching Box2D; a later DetachFromBody then takes its early return.
void Collider2D::ForgetWorld() {
    world_ = nullptr;
    rigidbody_ = nullptr;
    ownBody_ = nullptr;
    fixtures_.clear();
    registered_ = false;
}

void Collider2D::SyncStaticBodyIfMoved() {
    if (!ownBody_) return;
    const Transform& t = GetTransform();
    const Vec2 p = t.Position().XY();
    const float r = t.Rotation();
    if (p == ownBodyPosition_ && r == ownBodyRotation_) return;
    // A pose that is not finite leaves the body at its last good place.
    if (!physics::Finite(p) || !std::isfinite(r)) return;
    ownBodyPosition_ = p;
    ownBodyRotation_ = r;
    ownBody_->SetTransform(ToB2(p), r * physics::kDegToRad);
    // A resting body that the moved shape now covers must notice it (a trigger sweeping over sleeping crates).
    world_->WakeBodiesTouching(*ownBody_);
}

void Collider2D::RefilterIfLayerChanged() {
    if (Object().Layer() == filteredLayer_) return;
    filteredLayer_ = Object().Layer();
    for (b2Fixture* f : fixtures_) f->Refilter();
    // Contacts of a sleeping body are not processed, so the new filtering would otherwise wait
    // until something woke it.
    if (!fixtures_.empty() && fixtures_.front()->GetBody()->GetType() == b2_dynamicBody)
        fixtures_.front()->GetBody()->SetAwake(true);
}

void Collider2D::SetCollisionGroup(uint32_t group) {
    if (group == collisionGroup_) return;
    collisionGroup_ = group;
    for (b2Fixture* f : fixtures_) f->Refilter();
}

// Outside the world the value is only stored; the next attach uses it.
void Collider2D::SetOffset(Vec2 offset) {
    if (!physics::Finite(offset)) return;
    offset_ = offset;
    if (registered_) Rebuild();
}

void Collider2D::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (registered_) Rebuild();
}

void Collider2D::SetMaterial(const PhysicsMaterial2D& material) {
    material_ = material;
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(material.friction);
        f->SetRestitution(material.bounciness);
    }
    // Contacts already made keep their mixed values unless told.
    if (b2Body* body = fixtures_.empty() ? nullptr : fixtures_.front()->GetBody())
        for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
            // The list covers the whole body, including its other colliders, so only contacts with
            // this collider on one side are reset.
            const Collider2D* a = reinterpret_cast<Collider2D*>(e->contact->GetFixtureA()->GetUserData().pointer);
            const Collider2D* b = reinterpret_cast<Collider2D*>(e->contact->GetFixtureB()->GetUserData().pointer);
            if (a == this || b == this) {
                e->contact->ResetFriction();
                e->contact->ResetRestitution();
            }
        }
}

void Collider2D::SetDensity(float density) {
    // Written as a negation so that NaN is refused along with negative values; zero is accepted.
    if (!(density >= 0.0f) || !std::isfinite(density)) return;
    density_ = density;
    for (b2Fixture* f : fixtures_) f->SetDensity(density);
    // Box2D leaves a body's mass alone when a fixture's density changes, so it is recomputed here.
    if (rigidbody_) rigidbody_->RefreshMass();
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    return std::any_of(fixtures_.begin(), fixtures_.end(),
                       [&](const b2Fixture* f) { return f->TestPoint(ToB2(worldPoint)); });
}

bool Collider2D::IsTouchingLayers(uint32_t layerMask) const {
    if (fixtures_.empty()) return false;
    for (const b2ContactEdge* e = fixtures_.front()->GetBody()->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        // Box2D lists a contact as soon as the bounding boxes overlap; the shapes themselves may
        // still be apart.
        if (!c->IsTouching()) continue;
        auto* a = reinterpret_cast<const Collider2D*>(c->GetFixtureA()->GetUserData().pointer);
        auto* b = reinterpret_cast<const Collider2D*>(c->GetFixtureB()->GetUserData().pointer);
        const Collider2D* other = a == this ? b : (b == this ? a : nullptr);
        // Layer 3 with mask 8: 8 >> 3 is 1, a match. The & 31 keeps the shift within the mask's 32
        // bits.
        if (other && ((layerMask >> (other->Object().Layer() & 31)) & 1u)) return true;
    }
    return false;
}

}  // namespace hh
