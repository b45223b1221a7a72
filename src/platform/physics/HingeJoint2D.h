#pragma once
#include "platform/physics/Joint2D.h"

namespace hh {

struct JointAngleLimits2D {
    float min = 0.0f;  // degrees, counter-clockwise, of the connected body relative to its pose when joined
    float max = 0.0f;
};

// A pin: the two bodies turn about a shared point. Limits bound the angle of the connected body relative to
// the own body, measured from their relative angle when the joint was made (ragdoll elbows and knees).
class HingeJoint2D : public Joint2D {
public:
    bool UseLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    const JointAngleLimits2D& Limits() const { return limits_; }
    void SetLimits(const JointAngleLimits2D& limits);
    bool UseMotor() const { return useMotor_; }
    void SetUseMotor(bool on);
    const JointMotor2D& Motor() const { return motor_; }
    void SetMotor(const JointMotor2D& motor);

    float JointAngle() const;  // degrees from the angle when joined
    float JointSpeed() const;  // degrees per second

protected:
    b2Joint* Create(b2World& world, b2Body& own, b2Body& other, Vec2 anchorA, Vec2 anchorB,
                    bool collideConnected) override;

private:
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
    bool useMotor_ = false;
    JointMotor2D motor_;
};

}  // namespace hh
