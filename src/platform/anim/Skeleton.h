#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/scene/Affine2.h"
#include "platform/anim/SkeletonData.h"

namespace hh {

// The pose of one zombie's body: each bone's local pose (bind pose plus what the animation adds) and the
// resulting mapping from bone space to skeleton space (feet at the origin, facing +x).
class Skeleton {
public:
    struct BonePose {
        Vec2 position;          // in the parent's space
        float rotation = 0.0f;  // degrees, relative to the parent
    };

    explicit Skeleton(SkeletonDataPtr data);

    const SkeletonData& Data() const { return *data_; }
    const SkeletonDataPtr& DataPtr() const { return data_; }

    // Every bone back to its bind pose.
    void SetToSetupPose();
    // Recomputes the bone-to-skeleton mappings from the local poses.
    void UpdateWorld();
    // A bone placed from outside (a ragdoll body); bones not held this way follow their parents.
    void HoldBone(int bone, const Affine2& boneToSkeleton);
    void ReleaseBones();

    BonePose& Local(int bone) { return local_[bone]; }
    const BonePose& Local(int bone) const { return local_[bone]; }
    // Bone space to skeleton space (valid after UpdateWorld).
    const Affine2& BoneToSkeleton(int bone) const { return world_[bone]; }
    // A bone's start and turn in skeleton space.
    Vec2 BoneOrigin(int bone) const { return world_[bone].origin; }
    float BoneRotation(int bone) const { return worldRotation_[bone]; }
    // A slot's four corners in skeleton space, counter-clockwise from the bottom left of its box.
    void SlotCorners(int slot, Vec2 (&corners)[4]) const;

    const std::string& Skin() const { return skin_; }
    // Unknown names keep the current skin; false then.
    bool SetSkin(const std::string& name);
    // The slot's picture path with the current skin.
    std::string SlotPicture(int slot) const;

private:
    SkeletonDataPtr data_;
    std::vector<BonePose> local_;
    std::vector<Affine2> world_;
    std::vector<float> worldRotation_;
    std::vector<bool> held_;
    std::vector<std::array<Vec2, 4>> slotBoxes_;  // each slot's corners in its bone's space, worked out once
    std::string skin_;
};

// One track of animation on a skeleton: the animation playing, its clock, and the events passed.
class SkeletonAnimationState {
public:
    // Starts the named animation from its beginning; an unknown name logs once and keeps the current one.
    bool SetAnimation(const SkeletonData& data, const std::string& name);
    // Starts it only if it is not the one playing already.
    bool Play(const SkeletonData& data, const std::string& name);
    void Clear() {
        current_ = nullptr;
        time_ = 0.0f;
    }

    const AnimationData* Current() const { return current_; }
    const std::string& CurrentName() const;
    float Time() const { return time_; }  // seconds into the animation (wrapped when looping)
    // A one-shot animation that has reached its end.
    bool IsComplete() const { return current_ && !current_->loop && time_ >= current_->duration; }

    // Moves the clock; returns the names of the events passed on the way, in order.
    std::vector<std::string> Update(float dt);
    // Poses the skeleton: bind pose plus the keys at the current time.
    void Apply(Skeleton& skeleton) const;

private:
    const AnimationData* current_ = nullptr;
    float time_ = 0.0f;
};

}  // namespace hh
