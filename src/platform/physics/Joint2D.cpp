/*
 * Keeps a Box2D joint in step with its component. Enabling registers it with the world and calls
 * TryCreate, which the world repeats before each step, so a joint whose bodies are not ready
 * simply waits. TryCreate gathers bodies and anchors for the subclass's Create.
 */
#include "platform/physics/Joint2D.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/os/Log.h"
#include "platform/physics/PhysicsConvert.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/scene/Scene.h"

namespace hh {

Joint2D::~Joint2D() {
    DestroyJoint();
    if (world_) world_->Unregister(*this);
}

void Joint2D::OnEnable() {
    world_ = &OwnerScene().Service<PhysicsWorld2D>();
    world_->Register(*this);
    TryCreate();
}

void Joint2D::OnDisable() {
    DestroyJoint();
    if (world_) world_->Unregister(*this);
    // Cleared last, because DestroyJoint and Unregister need it; while it is null, TryCreate does
    // nothing.
    world_ = nullptr;
}

Rigidbody2D* Joint2D::OwnBody() const {
    auto* rb = Object().GetComponent<Rigidbody2D>();
    return rb && rb->IsActiveAndEnabled() ? rb : nullptr;
}

void Joint2D::TryCreate() {
    if (joint_ || !world_ || world_->IsLocked() || !IsActiveAndEnabled()) return;
    Rigidbody2D* own = OwnBody();
    if (!own || !own->Body()) return;
    b2Body* other = nullptr;
    if (connected_) {
        Rigidbody2D* rb = connected_.Get();
        // Box2D can only join bodies of the same world.
        if (!rb->IsActiveAndEnabled() || !rb->Body() || rb->World() != world_) return;
        other = rb->Body();
    } else {
        other = &world_->GroundBody();
    }
    if (other == own->Body()) return;
    // The anchors are taken from where the objects stand now, even if the game moved them since the last step.
    own->SyncFromTransformIfMoved();
    if (connected_) connected_->SyncFromTransformIfMoved();
    // Overwrites any anchor set by hand. With unrotated bodies, own at (3,0), anchor (1,0) and
    // other at (5,0) give (-1,0).
    if (autoConfigure_)
        connectedAnchor_ = physics::FromB2(other->GetLocalPoint(own->Body()->GetWorldPoint(physics::ToB2(anchor_))));
    joint_ = Create(world_->World(), *own->Body(), *other, anchor_, connectedAnchor_, enableCollision_);
    // Lets the world's destruction listener find this component and clear joint_ when a body takes
    // the joint with it.
    if (joint_) joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
}

void Joint2D::DestroyJoint() {
    if (!joint_ || !world_) {
        joint_ = nullptr;
        return;
    }
    b2Body* a = joint_->GetBodyA();
    b2Body* b = joint_->GetBodyB();
    // Read along with the bodies before DestroyJoint frees the joint.
    const bool kept = !joint_->GetCollideConnected();
    world_->World().DestroyJoint(joint_);
    joint_ = nullptr;
    // Box2D only pairs shapes again when they move; the freed bodies must be able to meet at once.
    if (kept)
        for (b2Body* body : {a, b})
            for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void Joint2D::Recreate() {
    // Without a joint the new value just waits for the next TryCreate.
    if (!joint_) return;
    DestroyJoint();
    TryCreate();
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connected_ = body;
    // Recreate would not do here: the old body may be the reason there is no joint yet.
    DestroyJoint();
    TryCreate();
}

void Joint2D::SetAnchor(Vec2 local) {
    anchor_ = local;
    Recreate();
}

void Joint2D::SetConnectedAnchor(Vec2 local) {
    connectedAnchor_ = local;
    Recreate();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool on) { autoConfigure_ = on; }

void Joint2D::SetEnableCollision(bool on) {
    if (on == enableCollision_) return;
    enableCollision_ = on;
    Recreate();
}

}  // namespace hh
