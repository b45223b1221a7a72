/*
 * Implements the hinge as a Box2D revolute joint, converting degrees to radians on the way in and
 * back on the way out. Settings live in the component, so Create can apply them to each new joint.
 * Setters also change a live joint in place, which keeps its reference angle.
 */
#include "platform/physics/HingeJoint2D.h"

#include <algorithm>

#include "platform/physics/PhysicsConvert.h"

namespace hh {
namespace {
// The cast holds because the base class only stores what Create below returned.
b2RevoluteJoint* AsHinge(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }
}  // namespace

b2Joint* HingeJoint2D::Create(b2World& world, b2Body& own, b2Body& other, Vec2 anchorA, Vec2 anchorB,
                              bool collideConnected) {
    b2RevoluteJointDef def;
    def.bodyA = &own;
    def.bodyB = &other;
    def.localAnchorA = physics::ToB2(anchorA);
    def.localAnchorB = physics::ToB2(anchorB);
    // Makes the current pose read as zero: own at 10 degrees and other at 40 give a reference of
    // 30.
    def.referenceAngle = other.GetAngle() - own.GetAngle();
    def.collideConnected = collideConnected;
    def.enableLimit = useLimits_;
    // Box2D needs lower <= upper, so limits given as 30 and -10 become -10 to 30.
    def.lowerAngle = std::min(limits_.min, limits_.max) * physics::kDegToRad;
    def.upperAngle = std::max(limits_.min, limits_.max) * physics::kDegToRad;
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * physics::kDegToRad;
    def.maxMotorTorque = motor_.maxMotorTorque;
    return world.CreateJoint(&def);
}

void HingeJoint2D::SetUseLimits(bool on) {
    useLimits_ = on;
    if (Joint()) AsHinge(Joint())->EnableLimit(on);
}

void HingeJoint2D::SetLimits(const JointAngleLimits2D& limits) {
    limits_ = limits;
    if (Joint())
        AsHinge(Joint())->SetLimits(std::min(limits.min, limits.max) * physics::kDegToRad,
                                    std::max(limits.min, limits.max) * physics::kDegToRad);
}

void HingeJoint2D::SetUseMotor(bool on) {
    useMotor_ = on;
    if (Joint()) AsHinge(Joint())->EnableMotor(on);
}

void HingeJoint2D::SetMotor(const JointMotor2D& motor) {
    motor_ = motor;
    if (Joint()) {
        AsHinge(Joint())->SetMotorSpeed(motor.motorSpeed * physics::kDegToRad);
        AsHinge(Joint())->SetMaxMotorTorque(motor.maxMotorTorque);
    }
}

float HingeJoint2D::JointAngle() const {
    // Without a live joint the angle reads 0, the same as the joined pose.
    return Joint() ? AsHinge(Joint())->GetJointAngle() * physics::kRadToDeg : 0.0f;
}
float HingeJoint2D::JointSpeed() const {
    return Joint() ? AsHinge(Joint())->GetJointSpeed() * physics::kRadToDeg : 0.0f;
}

}  // namespace hh
