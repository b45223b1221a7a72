/*
 * Keeps a Box2D body and its object's transform in agreement. CreateBody builds the body from the
 * stored settings and the object's pose, and DestroyBody removes it; in between, setters such as
 * SetDrag store their value and also pass it to the body. Around a step, SyncFromTransformIfMoved
 * carries the game's moves into the body and WriteTransform carries the simulated pose back, while
 * ApplyInterpolatedPose blends the last two poses for drawing. Whichever of them changes a pose
 * also records it in lastPosition_ and lastRotation_, so that a later sync can tell the game's
 * moves from the engine's own writes.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/os/Log.h"
#include "platform/physics/PhysicsConvert.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/scene/Scene.h"

namespace hh {
namespace {

b2BodyType ToB2Body(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    // Reached only by a value outside the three enumerators.
    return b2_dynamicBody;
}

// The shortest turn from a to b, in degrees.
float DeltaDegrees(float a, float b) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough.
    // From 350 to 10 the difference is -340, which becomes +20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

}  // namespace

using physics::FromB2;
using physics::kDegToRad;
using physics::kRadToDeg;

// DestroyBody returns early once body_ is null, so disabling, destroying and destructing may
// follow one another.
Rigidbody2D::~Rigidbody2D() { DestroyBody(); }

void Rigidbody2D::OnEnable() { CreateBody(); }
void Rigidbody2D::OnDisable() { DestroyBody(); }
void Rigidbody2D::OnDestroy() { DestroyBody(); }

void Rigidbody2D::CreateBody() {
    if (body_) return;
    PhysicsWorld2D& world = OwnerScene().Service<PhysicsWorld2D>();
    // Box2D cannot create bodies during its step. body_ stays null here, so the setters go on
    // storing their values.
    if (world.IsLocked()) {
        Log::Error("Rigidbody2D on '" + Object().Name() +
                   "' was enabled inside the physics step; it stays out of the world");
        return;
    }
    world_ = &world;
    const Transform& t = GetTransform();
    b2BodyDef def;
    def.type = ToB2Body(type_);
    Vec2 position = t.Position().XY();
    float rotation = t.Rotation();
    if (!physics::Finite(position) || !std::isfinite(rotation)) {
        Log::Warn("Rigidbody2D on '" + Object().Name() +
                  "': the object's pose is not a number; the body starts at the origin");
        position = {};
        rotation = 0.0f;
    }
    def.position = physics::ToB2(position);
    def.angle = rotation * kDegToRad;
    def.linearVelocity = physics::ToB2(velocity_);
    def.angularVelocity = angularVelocity_ * kDegToRad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.bullet = continuous_;
    def.awake = true;  // every body enters the world awake, even if it was put to sleep before it left
    def.enabled = InSimulation();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world.World().CreateBody(&def);
    world.Register(*this);
    // Recorded at entry so that the first sync does not take the starting pose for a move by the
    // game. The two interpolation poses start equal, so there is no blend from a pose held before
    // the body entered.
    RememberTransform();
    previousPosition_ = currentPosition_ = FromB2(body_->GetPosition());
    previousRotation_ = currentRotation_ = Rotation();

    // Take over the colliders that belong to this body.
    std::vector<Collider2D*> colliders;
    Object().GetComponentsInChildren<Collider2D>(colliders);
    for (Collider2D* c : colliders)
        if (c->IsActiveAndEnabled() && c->AttachedRigidbody() != this) {
            // Walks up from the collider's own object to the first active body. A collider below a
            // child that has its own active body therefore stays with that child.
            Rigidbody2D* nearest = nullptr;
            for (GameObject* o = &c->Object(); o && !nearest; o = o->Parent())
                if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && rb->IsActiveAndEnabled()) nearest = rb;
            if (nearest == this) c->AttachTo(this);
        }
    // Comes after the colliders are attached, because the automatic mass is computed from their
    // fixtures.
    RefreshMass();
    world.CreatePendingJoints();
}

void Rigidbody2D::DestroyBody() {
    if (!body_ || !world_) {
        body_ = nullptr;
        return;
    }
    // A copy, because Detach erases from colliders_ and the list is needed again after it has been
    // cleared.
    auto colliders = colliders_;
    for (Collider2D* c : colliders) c->DetachFromBody();
    colliders_.clear();
    world_->World().DestroyBody(body_);  // joints on it go too (the world tells them)
    body_ = nullptr;
    world_->Unregister(*this);
    world_ = nullptr;
    // Velocity and sleep state are reset, so the body returns at rest. Type, mass, damping and the
    // other settings are kept for the next CreateBody.
    velocity_ = {};
    angularVelocity_ = 0.0f;
    sleeping_ = false;
    parking_ = Parking::None;  // a body that comes back starts where it is put, in the simulation
    // Colliders still switched on (this component alone was disabled) find their next body.
    for (Collider2D* c : colliders)
        if (!c->IsDestroyed() && c->IsActiveAndEnabled()) c->OnEnable();
}

// With both pointers null, a later DestroyBody returns early and makes no call on the world or the
// body.
void Rigidbody2D::ForgetWorld() {
    body_ = nullptr;
    world_ = nullptr;
    colliders_.clear();
}

void Rigidbody2D::Attach(Collider2D& collider) {
    // A collider that attaches twice is listed once.
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) colliders_.push_back(&collider);
}

void Rigidbody2D::Detach(Collider2D& collider) { std::erase(colliders_, &collider); }

void Rigidbody2D::RefreshMass() {
    // Static and kinematic bodies have no mass in Box2D. An explicit mass stays stored and takes
    // effect when the type becomes dynamic.
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Starts again from the fixtures' own mass. Without this, the scaling below would build on the
    // result of the previous call.
    body_->ResetMassData();
    if (!explicitMass_ && !explicitCenter_) return;
    b2MassData md;
    body_->GetMassData(&md);  // md.I is about the body origin
    const float autoMass = md.mass;
    // Parallel axis theorem: moves the inertia from the body origin to the centre of mass. With
    // mass 2, centre (1, 0) and md.I 5 this gives 5 - 2 * 1 = 3; an explicit mass of 4 then scales
    // it to 3 * 4 / 2 = 6.
    const float centreInertia = md.I - autoMass * b2Dot(md.center, md.center);
    const float mass = explicitMass_ ? mass_ : autoMass;
    const b2Vec2 centre = explicitCenter_ ? physics::ToB2(center_) : md.center;
    md.mass = mass;
    md.center = centre;
    // The shapes' inertia scaled to the new mass; a body without shapes does not turn. Box2D takes the inertia
    // about the body origin and subtracts the centre's share again, so a share too small to survive that in
    // floating point counts as none.
    const float inertia = autoMass > 0.0f ? centreInertia * mass / autoMass : 0.0f;
    const float originShare = mass * b2Dot(centre, centre);
    // With mass 1 and centre (1000, 0) the origin share is 1,000,000 and the threshold about 10,
    // so an inertia of 5 is stored as 0 and the body does not turn.
    md.I = inertia > 1e-5f * (1.0f + originShare) ? inertia + originShare : 0.0f;
    body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    type_ = type;
    if (!body_) return;
    body_->SetType(ToB2Body(type));
    // A body that has just become dynamic needs its explicit mass and centre applied again.
    RefreshMass();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    // Box2D does not allow a body to be enabled or disabled during its step, so in that case only
    // the flag changes.
    if (body_ && !world_->IsLocked()) body_->SetEnabled(InSimulation());
}

void Rigidbody2D::SetParking(Parking parking) {
    parking_ = parking;
    // Both flags decide together: clearing the parking of a body whose simulated_ is false leaves
    // it disabled.
    if (body_ && !world_->IsLocked() && body_->IsEnabled() != InSimulation()) body_->SetEnabled(InSimulation());
}

Vec2 Rigidbody2D::Position() const { return body_ ? FromB2(body_->GetPosition()) : GetTransform().Position().XY(); }

float Rigidbody2D::Rotation() const {
    // Box2D's angle grows without limit as a body spins, so it is wrapped for callers.
    return physics::WrapDegrees(body_ ? body_->GetAngle() * kRadToDeg : GetTransform().Rotation());
}

void Rigidbody2D::SetPosition(Vec2 position) {
    if (!physics::Finite(position)) return;
    if (body_) body_->SetTransform(physics::ToB2(position), body_->GetAngle());
    GetTransform().SetPosition(position);
    // Must follow the write to the transform, or the next sync would treat this teleport as a move
    // by the game. Setting both interpolation poses to the target keeps a drawn frame from sliding
    // the object there from its old place.
    RememberTransform();
    previousPosition_ = currentPosition_ = position;
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    if (body_) body_->SetTransform(body_->GetPosition(), degrees * kDegToRad);
    GetTransform().SetRotation(physics::WrapDegrees(degrees));
    RememberTransform();
    previousRotation_ = currentRotation_ = physics::WrapDegrees(degrees);
}

Vec2 Rigidbody2D::Velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (!physics::Finite(velocity)) return;
    // While a body exists Velocity reads from Box2D, so this copy serves the time outside the
    // world and the next CreateBody.
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(physics::ToB2(velocity));
}

float Rigidbody2D::AngularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

float Rigidbody2D::Mass() const {
    // Box2D reports a mass of 0 for the other types, so those return the stored value.
    if (body_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Warn("Rigidbody2D on '" + Object().Name() + "': mass " + std::to_string(mass) + " is not positive; kept " +
                  std::to_string(Mass()));
        return;
    }
    explicitMass_ = true;
    mass_ = mass;
    RefreshMass();
}

float Rigidbody2D::Inertia() const {
    if (!body_) return 0.0f;
    const b2Vec2 c = body_->GetLocalCenter();
    // GetInertia is about the body origin; subtracting mass times the squared centre distance
    // moves it to the centre of mass.
    return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

Vec2 Rigidbody2D::CenterOfMass() const { return body_ ? FromB2(body_->GetLocalCenter()) : center_; }

void Rigidbody2D::SetCenterOfMass(Vec2 local) {
    if (!physics::Finite(local)) return;
    explicitCenter_ = true;
    center_ = local;
    RefreshMass();
}

Vec2 Rigidbody2D::WorldCenterOfMass() const {
    return body_ ? FromB2(body_->GetWorldCenter()) : GetRelativePoint(center_);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!std::isfinite(scale)) return;
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    // Negative and non-finite values become 0, because negative damping would add speed.
    drag_ = std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f;
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f;
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_) {
        body_->SetFixedRotation(freeze);
        // SetFixedRotation makes Box2D recompute the mass from the fixtures, which drops an
        // explicit mass or centre, so they are applied again.
        RefreshMass();
    }
}

void Rigidbody2D::SetContinuous(bool continuous) {
    continuous_ = continuous;
    if (body_) body_->SetBullet(continuous);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // Unlike a velocity, a force given while there is no body is dropped, not kept. The true
    // passed below wakes a sleeping body, which would otherwise ignore the push.
    if (!body_ || !physics::Finite(force)) return;
    if (mode == ForceMode2D::Force) body_->ApplyForceToCenter(physics::ToB2(force), true);
    else body_->ApplyLinearImpulseToCenter(physics::ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!body_ || !physics::Finite(force) || !physics::Finite(worldPoint)) return;
    if (mode == ForceMode2D::Force) body_->ApplyForce(physics::ToB2(force), physics::ToB2(worldPoint), true);
    else body_->ApplyLinearImpulse(physics::ToB2(force), physics::ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || !std::isfinite(torque)) return;
    if (mode == ForceMode2D::Force) body_->ApplyTorque(torque, true);
    else body_->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::Sleep() {
    // Answers IsSleeping while there is no body; CreateBody does not read it.
    sleeping_ = true;
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    sleeping_ = false;
    if (body_) body_->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const { return body_ ? !body_->IsAwake() : sleeping_; }

Vec2 Rigidbody2D::GetPoint(Vec2 worldPoint) const {
    if (body_) return FromB2(body_->GetLocalPoint(physics::ToB2(worldPoint)));
    // Undoes the pose in reverse order: first the offset, then the turn. For a body at (2, 0)
    // turned by 90 degrees, world point (2, 1) becomes (0, 1) and then local (1, 0).
    return physics::Rotate(worldPoint - Position(), -Rotation());
}

Vec2 Rigidbody2D::GetRelativePoint(Vec2 localPoint) const {
    if (body_) return FromB2(body_->GetWorldPoint(physics::ToB2(localPoint)));
    return physics::Rotate(localPoint, Rotation()) + Position();
}

Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const {
    // Without a body this is the plain linear velocity; no share from turning is added.
    if (!body_) return velocity_;
    return FromB2(body_->GetLinearVelocityFromWorldPoint(physics::ToB2(worldPoint)));
}

bool Rigidbody2D::IsTouchingLayers(uint32_t layerMask) const {
    if (!body_) return false;
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        // Box2D keeps a contact as soon as the bounds overlap, so the list also holds pairs whose
        // shapes do not meet.
        if (!e->contact->IsTouching()) continue;
        // This body may be on either side of the contact, so the fixture on the opposite side is
        // picked.
        b2Fixture* otherFixture = e->contact->GetFixtureA()->GetBody() == body_ ? e->contact->GetFixtureB()
                                                                                : e->contact->GetFixtureA();
        auto* other = reinterpret_cast<const Collider2D*>(otherFixture->GetUserData().pointer);
        // The & 31 keeps the shift within the 32-bit mask. Layer 3 with mask 8 gives (8 >> 3) & 1
        // = 1, a match.
        if (other && ((layerMask >> (other->Object().Layer() & 31)) & 1u)) return true;
    }
    return false;
}

void Rigidbody2D::RememberTransform() {
    // Reads the pose back from the transform instead of storing the value written, so the exact
    // comparison in SyncFromTransformIfMoved sees no difference caused by rounding.
    lastPosition_ = GetTransform().Position().XY();
    lastRotation_ = GetTransform().Rotation();
}

void Rigidbody2D::SyncFromTransformIfMoved() {
    if (!body_) return;
    const Transform& t = GetTransform();
    const Vec2 p = t.Position().XY();
    const float r = t.Rotation();
    if (p == lastPosition_ && r == lastRotation_) return;
    // The remembered pose is left as it was, so the transform is looked at again on the next call
    // and is taken over once it is finite.
    if (!physics::Finite(p) || !std::isfinite(r)) return;
    body_->SetTransform(physics::ToB2(p), r * kDegToRad);
    // A sleeping dynamic body would not react to its new place. A static or kinematic body wakes
    // its neighbours instead, so that something resting on a moved floor starts to fall.
    if (body_->GetType() == b2_dynamicBody) body_->SetAwake(true);
    else if (body_->IsEnabled()) world_->WakeBodiesTouching(*body_);
    lastPosition_ = p;
    lastRotation_ = r;
    // Both poses jump to the new place, so no frame is blended across the move.
    previousPosition_ = currentPosition_ = p;
    previousRotation_ = currentRotation_ = physics::WrapDegrees(r);
}

void Rigidbody2D::WriteTransform() {
    if (!body_) return;
    const Vec2 p = FromB2(body_->GetPosition());
    const float r = physics::WrapDegrees(body_->GetAngle() * kRadToDeg);
    // The old current pose has to be shifted down before it is overwritten, or both ends of the
    // blend would be the same.
    previousPosition_ = currentPosition_;
    previousRotation_ = currentRotation_;
    currentPosition_ = p;
    currentRotation_ = r;
    Transform& t = GetTransform();
    t.SetPosition(p);
    t.SetRotation(r);
    RememberTransform();
}

void Rigidbody2D::ApplyInterpolatedPose(float alpha) {
    // Static and disabled bodies are not moved by the step, so their transforms are left alone.
    if (!body_ || !body_->IsEnabled() || body_->GetType() == b2_staticBody) return;
    Transform& t = GetTransform();
    t.SetPosition(Vec2::Lerp(previousPosition_, currentPosition_, alpha));
    // Blends along the shorter arc: from 350 to 10 at alpha 0.5 gives 350 + 20 * 0.5 = 360,
    // wrapped to 0, where a plain blend would point to 180.
    t.SetRotation(physics::WrapDegrees(previousRotation_ + DeltaDegrees(previousRotation_, currentRotation_) * alpha));
    // Marks the blended pose as the engine's own. Otherwise the next sync would push it into the
    // body and pull the simulation back.
    RememberTransform();
}

}  // namespace hh
