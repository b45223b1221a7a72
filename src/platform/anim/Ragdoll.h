#pragma once
#include <string>
#include <vector>

#include "platform/scene/Affine2.h"
#include "platform/scene/Behaviour.h"
#include "platform/physics/HingeJoint2D.h"

namespace hh {

class GameObject;
class Rigidbody2D;
class SkeletonRenderer;

// Turns a skeleton into linked bodies: each bone with pictures becomes a body shaped by its pictures'
// boxes, pinned to the nearest body up its chain by a hinge with limits. The hip (the first bone with a
// body) is the root. After Apply the skeleton is drawn where the bodies are.
class Ragdoll : public Behaviour {
public:
    explicit Ragdoll(SkeletonRenderer* renderer = nullptr) : renderer_(renderer) {}

    void SetRenderer(SkeletonRenderer* renderer) { renderer_ = renderer; }
    // Mass of the root body, kilograms; the other parts weigh by their size (density 1).
    void SetRootMass(float mass);
    float RootMass() const { return rootMass_; }
    // Physics layer of the parts (default: the owner's layer when applied).
    void SetPartLayer(int layer) { partLayer_ = layer; }

    // Makes the bodies from the current pose, moving at the given velocity. Only once; false after that.
    bool Apply(Vec2 velocity = {});
    bool IsApplied() const { return applied_; }
    Rigidbody2D* RootRigidbody() const { return root_; }
    const std::vector<GameObject*>& Parts() const { return partObjects_; }
    // The part of a bone, or null.
    Rigidbody2D* BoneBody(int bone) const;

    // How far a joint may turn from the pose at death, degrees, by bone name (mirrored bodies flip it).
    static JointAngleLimits2D LimitsFor(const std::string& boneName);

    void LateUpdate() override;
    void OnDisable() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    struct Part {
        int bone;
        GameObject* object;
        Rigidbody2D* body;
        Vec2 scale;           // bone space to body space (negative y on a mirrored body)
        Vec2 heldPosition{};  // the pose the skeleton was last given, world units and degrees
        float heldRotation = 0.0f;
    };
    // Gives the skeleton the parts' poses; a ragdoll at rest (no part and not the body moved since) is
    // left as it is, so that the fallen who lie still cost nothing.
    void SyncSkeleton(bool always);

    SkeletonRenderer* renderer_;
    float rootMass_ = 0.0f;
    int partLayer_ = -1;
    bool applied_ = false;
    Affine2 heldFrame_;  // the body's world frame the skeleton was last posed in
    Rigidbody2D* root_ = nullptr;
    std::vector<Part> parts_;
    std::vector<GameObject*> partObjects_;
};

}  // namespace hh
