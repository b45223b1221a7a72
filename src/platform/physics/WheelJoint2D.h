#pragma once
#include "platform/physics/Joint2D.h"

class b2WheelJoint;

namespace hh {

struct JointSuspension2D {
    float frequency = 2.0f;     // spring oscillations per second; 0 makes the axis rigid
    float dampingRatio = 0.7f;  // 0 bounces forever, 1 critically damped
    float angle = 90.0f;        // degrees, the axis in the own body's local space (90 = the body's up)
};

// A wheel: the connected body (the wheel) turns freely about the anchor and slides along the suspension axis
// on a spring. The motor, when used, drives the wheel's turn relative to the body; at speed 0 it holds it.
class WheelJoint2D : public Joint2D {
public:
    const JointSuspension2D& Suspension() const { return suspension_; }
    void SetSuspension(const JointSuspension2D& suspension);
    bool UseMotor() const { return useMotor_; }
    void SetUseMotor(bool on);
    const JointMotor2D& Motor() const { return motor_; }
    void SetMotor(const JointMotor2D& motor);

    float JointSpeed() const;        // degrees per second of the wheel relative to the body
    float JointTranslation() const;  // world units along the axis

    void BeforeStep() override;

protected:
    b2Joint* Create(b2World& world, b2Body& own, b2Body& other, Vec2 anchorA, Vec2 anchorB,
                    bool collideConnected) override;

private:
    void ApplySpring(b2WheelJoint* joint);

    JointSuspension2D suspension_;
    bool useMotor_ = false;
    JointMotor2D motor_;
};

}  // namespace hh
