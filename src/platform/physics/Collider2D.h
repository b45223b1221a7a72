#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/math/Vec2.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace hh {

class Rigidbody2D;
class PhysicsWorld2D;

// A shape of the physics world. It belongs to the nearest enabled Rigidbody2D on its object or a parent
// (placed by its transform relative to that body's object); without one it is static, on a body of its own
// that follows the object's transform. Its layer is its own object's layer. Changing the shape, the offset
// or the trigger flag rebuilds it, which counts as a new entry for contacts it had. The shape's place on its
// body is fixed when it enters the world: moving a child collider's object relative to the body's object
// takes effect when the collider is enabled again.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    Vec2 Offset() const { return offset_; }  // in the object's local space, before scale
    void SetOffset(Vec2 offset);
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    const PhysicsMaterial2D& Material() const { return material_; }
    void SetMaterial(const PhysicsMaterial2D& material);
    float Density() const { return density_; }  // kg per square unit, sets the auto mass of the body
    void SetDensity(float density);
    // Colliders of one nonzero group never touch each other, whatever their layers (the parts of one
    // ragdoll); 0, the default, is no group.
    uint32_t CollisionGroup() const { return collisionGroup_; }
    void SetCollisionGroup(uint32_t group);

    // The body this collider is attached to; null when it stands alone (static).
    Rigidbody2D* AttachedRigidbody() const { return rigidbody_; }
    // The object that "the other party" of a contact is: the body's object, else this collider's object.
    GameObject& PartyObject() const;
    bool InWorld() const { return !fixtures_.empty(); }

    bool OverlapPoint(Vec2 worldPoint) const;
    bool IsTouchingLayers(uint32_t layerMask = 0xFFFFFFFFu) const;

    // Engine layer only.
    const std::vector<b2Fixture*>& Fixtures() const { return fixtures_; }
    void AttachTo(Rigidbody2D* body);  // creates the fixtures on that body (or an own static body if null)
    void DetachFromBody();             // removes the fixtures (and the own static body)
    void SyncStaticBodyIfMoved();
    void RefilterIfLayerChanged();
    void ForgetWorld();

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Maps a point of the collider's local space (offset included by the caller) into the body's space.
    struct BodySpace {
        std::function<Vec2(Vec2)> point;
        float scale = 1.0f;  // the largest absolute axis scale, for radii
    };
    // Adds this collider's shapes through AddShape.
    virtual void BuildShapes(const BodySpace& space) = 0;
    void AddShape(const b2Shape& shape);
    void Rebuild();

private:
    Rigidbody2D* FindBody() const;
    b2Body* TargetBody() const;

    PhysicsWorld2D* world_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* ownBody_ = nullptr;    // the static body of a collider without a Rigidbody2D
    b2Body* buildBody_ = nullptr;  // the body fixtures are being added to (during BuildShapes)
    std::vector<b2Fixture*> fixtures_;
    bool registered_ = false;
    int filteredLayer_ = -1;
    Vec2 ownBodyPosition_;
    float ownBodyRotation_ = 0.0f;

    Vec2 offset_;
    bool isTrigger_ = false;
    PhysicsMaterial2D material_;
    float density_ = 1.0f;
    uint32_t collisionGroup_ = 0;
};

}  // namespace hh
