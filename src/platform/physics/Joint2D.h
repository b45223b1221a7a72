#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/math/Vec2.h"

class b2Body;
class b2Joint;
class b2World;

namespace hh {

class PhysicsWorld2D;

// A speed-driven rotation, as joints' motors use it.
struct JointMotor2D {
    float motorSpeed = 0.0f;          // degrees per second, counter-clockwise positive (the connected body
                                      // relative to the joint's own body)
    float maxMotorTorque = 10000.0f;  // N·m the motor may use to reach its speed
};

// A joint between the Rigidbody2D on this object and a connected body (or the fixed world when none).
// It exists in the world while the component is enabled, its object active and both bodies in the world;
// a body leaving the world removes it, and it comes back when the body does. Disabling it frees the bodies
// (and lets them collide).
class Joint2D : public Component {
public:
    ~Joint2D() override;

    Rigidbody2D* ConnectedBody() const { return connected_.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    // Where the joint holds, in the own body's local space (world units).
    Vec2 Anchor() const { return anchor_; }
    void SetAnchor(Vec2 local);
    // The same point in the connected body's local space. With auto-configure on (the default) it is taken
    // from where the anchor is when the joint is made.
    Vec2 ConnectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vec2 local);
    bool AutoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool on);
    // Whether the two joined bodies collide with each other (off by default).
    bool EnableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);

    bool InWorld() const { return joint_ != nullptr; }

    // Engine layer only.
    b2Joint* Joint() const { return joint_; }
    // Makes the joint when both bodies are in the world; called on enable and before each step.
    void TryCreate();
    // The world removed the joint with one of its bodies.
    void ForgetJoint() { joint_ = nullptr; }
    void ForgetWorld() {
        joint_ = nullptr;
        world_ = nullptr;
    }
    virtual void BeforeStep() {}

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual b2Joint* Create(b2World& world, b2Body& own, b2Body& other, Vec2 anchorA, Vec2 anchorB,
                            bool collideConnected) = 0;
    // Destroys and makes the joint again (after a change Box2D cannot apply in place).
    void Recreate();
    Rigidbody2D* OwnBody() const;

private:
    void DestroyJoint();

    PhysicsWorld2D* world_ = nullptr;
    b2Joint* joint_ = nullptr;
    ObjectRef<Rigidbody2D> connected_;
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool autoConfigure_ = true;
    bool enableCollision_ = false;
};

}  // namespace hh
