/*
 * Wraps a Box2D wheel joint: Create builds it from the stored suspension and motor settings, and
 * the setters store new values first and then pass them to the joint if one exists. Values set
 * without a joint therefore take effect at the next Create. Angles and speeds are degrees on the
 * outside and radians in Box2D.
 */
#include "platform/physics/WheelJoint2D.h"

#include <cmath>

#include "platform/physics/PhysicsConvert.h"

namespace hh {
namespace {
b2WheelJoint* AsWheel(b2Joint* j) { return static_cast<b2WheelJoint*>(j); }
}  // namespace

b2Joint* WheelJoint2D::Create(b2World& world, b2Body& own, b2Body& other, Vec2 anchorA, Vec2 anchorB,
                              bool collideConnected) {
    b2WheelJointDef def;
    def.bodyA = &own;
    def.bodyB = &other;
    def.localAnchorA = physics::ToB2(anchorA);
    def.localAnchorB = physics::ToB2(anchorB);
    // The axis is fixed in the joint definition, in body A's frame; 0 degrees gives (1, 0).
    const float a = suspension_.angle * physics::kDegToRad;
    def.localAxisA.Set(std::cos(a), std::sin(a));
    def.collideConnected = collideConnected;
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * physics::kDegToRad;
    def.maxMotorTorque = motor_.maxMotorTorque;
    b2Joint* joint = world.CreateJoint(&def);
    ApplySpring(AsWheel(joint));
    return joint;
}

void WheelJoint2D::ApplySpring(b2WheelJoint* w) {
    if (!w) return;
    if (suspension_.frequency > 0.0f) {
        float stiffness = 0.0f, damping = 0.0f;
        // The result scales with the bodies' masses, hence the repeat in BeforeStep. With an
        // effective mass of 1, 2 Hz and ratio 0.7 give a stiffness of about 158 and a damping of
        // about 17.6.
        b2LinearStiffness(stiffness, damping, suspension_.frequency, suspension_.dampingRatio, w->GetBodyA(),
                          w->GetBodyB());
        w->SetStiffness(stiffness);
        w->SetDamping(damping);
        w->EnableLimit(false);
    } else {
        // No spring: the wheel stays at its anchor.
        w->SetStiffness(0.0f);
        w->SetDamping(0.0f);
        // Equal limits leave no travel along the axis; the spring branch has to switch them off
        // again.
        w->SetLimits(0.0f, 0.0f);
        w->EnableLimit(true);
    }
}

void WheelJoint2D::BeforeStep() { ApplySpring(AsWheel(Joint())); }  // the masses may have changed

void WheelJoint2D::SetSuspension(const JointSuspension2D& suspension) {
    const bool axisChanged = suspension.angle != suspension_.angle;
    // Stored before either branch, since Create and ApplySpring both read suspension_.
    suspension_ = suspension;
    if (axisChanged) Recreate();
    else ApplySpring(AsWheel(Joint()));
}

void WheelJoint2D::SetUseMotor(bool on) {
    useMotor_ = on;
    if (Joint()) {
        AsWheel(Joint())->EnableMotor(on);
        // A sleeping body is not simulated, so the change would not show until something else woke
        // it.
        Joint()->GetBodyB()->SetAwake(true);
    }
}

void WheelJoint2D::SetMotor(const JointMotor2D& motor) {
    motor_ = motor;
    if (b2Joint* j = Joint()) {
        AsWheel(j)->SetMotorSpeed(motor.motorSpeed * physics::kDegToRad);
        AsWheel(j)->SetMaxMotorTorque(motor.maxMotorTorque);
    }
}

float WheelJoint2D::JointSpeed() const {
    return Joint() ? AsWheel(Joint())->GetJointAngularSpeed() * physics::kRadToDeg : 0.0f;
}

float WheelJoint2D::JointTranslation() const { return Joint() ? AsWheel(Joint())->GetJointTranslation() : 0.0f; }

}  // namespace hh
