#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/math/Vec2.h"

class b2Body;

namespace hh {

class Collider2D;
class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
// Force: applied over the next step (velocity change = F / m × dt). Impulse: at once (change = J / m).
enum class ForceMode2D { Force, Impulse };

// A rigid body that moves its object. The body takes the object's world pose when it enters the world and
// whenever the game moves the object's transform; after each step it writes its pose back. Colliders on the
// object and on children without a body of their own are its shapes. Deactivating the object (or disabling
// this component) takes the body out of the world; it comes back at rest when activated again.
// Values set while the body is out of the world are kept and applied when it enters.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool IsDynamic() const { return type_ == RigidbodyType2D::Dynamic; }

    // Off: no contacts, no motion; velocity and everything else are kept for when it is switched on again.
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    // Taken out of the simulation by the world's activation region (far from the play), apart from being
    // simulated or not: the body is in the simulation only while simulated and not parked. A body parked
    // for good stays out until its object leaves the world and comes back (a pooled object reused).
    enum class Parking { None, UntilNear, ForGood };
    Parking ParkingState() const { return parking_; }
    bool InSimulation() const { return simulated_ && parking_ == Parking::None; }

    // Pose of the body (world units; degrees counter-clockwise, 0 up to 360).
    Vec2 Position() const;
    float Rotation() const;
    // Teleports the body (and its transform) at once.
    void SetPosition(Vec2 position);
    void SetRotation(float degrees);

    Vec2 Velocity() const;  // world units per second
    void SetVelocity(Vec2 velocity);
    float AngularVelocity() const;  // degrees per second, counter-clockwise positive
    void SetAngularVelocity(float degreesPerSecond);

    // Mass in kilograms. Until SetMass is called the mass follows the colliders' areas and densities;
    // afterwards it stays fixed and the rotational inertia is the shapes' inertia scaled to that mass.
    float Mass() const;
    void SetMass(float mass);
    float Inertia() const;  // about the centre of mass, kg·units²
    // Centre of mass in the body's local space (world units, unscaled). Until set it follows the shapes.
    Vec2 CenterOfMass() const;
    void SetCenterOfMass(Vec2 local);
    Vec2 WorldCenterOfMass() const;

    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float Drag() const { return drag_; }  // linear damping, 1/s
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // Continuous collision against other moving bodies (fast small bodies that must not tunnel).
    bool Continuous() const { return continuous_; }
    void SetContinuous(bool continuous);
    // Interpolated bodies can be drawn between steps (PhysicsWorld2D::Interpolate).
    bool Interpolate() const { return interpolate_; }
    void SetInterpolate(bool interpolate) { interpolate_ = interpolate; }

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);  // N·m (impulse: N·m·s)

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }

    // Local <-> world points and the velocity of a world point moving with the body.
    Vec2 GetPoint(Vec2 worldPoint) const;
    Vec2 GetRelativePoint(Vec2 localPoint) const;
    Vec2 GetPointVelocity(Vec2 worldPoint) const;
    // Touching (not just overlapping bounds) a collider on a layer of layerMask, triggers included.
    bool IsTouchingLayers(uint32_t layerMask = 0xFFFFFFFFu) const;

    const std::vector<Collider2D*>& AttachedColliders() const { return colliders_; }

    // Engine layer only.
    b2Body* Body() const { return body_; }
    PhysicsWorld2D* World() const { return world_; }
    void Attach(Collider2D& collider);
    void Detach(Collider2D& collider);
    // Fixtures were added or removed: recompute mass, keeping a fixed mass and centre if set.
    void RefreshMass();
    // The pose last written to or read from the transform, to tell when the game moved the object.
    void SyncFromTransformIfMoved();
    void WriteTransform();
    void ApplyInterpolatedPose(float alpha);
    // The world is going away: drop the Box2D handles without touching them.
    void ForgetWorld();
    void SetParking(Parking parking);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CreateBody();
    void DestroyBody();
    void RememberTransform();

    PhysicsWorld2D* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    Parking parking_ = Parking::None;
    uint32_t regionMark_ = 0;  // the activation region's pass that last looked at this body
    friend class ActivationRegion;
    Vec2 velocity_;              // kept while out of the world
    float angularVelocity_ = 0;  // degrees per second, kept while out of the world
    bool explicitMass_ = false;
    float mass_ = 1.0f;
    bool explicitCenter_ = false;
    Vec2 center_;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    bool continuous_ = false;
    bool interpolate_ = false;
    bool sleeping_ = false;

    Vec2 lastPosition_;  // transform pose as last synchronised
    float lastRotation_ = 0.0f;
    Vec2 previousPosition_, currentPosition_;  // the last two simulated poses, for interpolation
    float previousRotation_ = 0.0f, currentRotation_ = 0.0f;
};

}  // namespace hh
