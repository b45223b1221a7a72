#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/anim/Skeleton.h"
#include "platform/render/Sprite.h"

namespace hh {

// Draws a skeleton's slots back to front at its object (flip it with a negative x scale). A slot whose
// picture file is missing is drawn as a plain coloured box of the slot's size.
class SkeletonRenderer : public Renderer {
public:
    explicit SkeletonRenderer(SkeletonDataPtr data);

    // The skeleton in the pose of the animation's clock at the last Advance (posed on demand).
    Skeleton& GetSkeleton() {
        Pose();
        boundsKnown_ = false;  // the caller may move its bones
        return skeleton_;
    }
    const Skeleton& GetSkeleton() const {
        Pose();
        return skeleton_;
    }
    // Changing the animation leaves the pose of the last Advance as it was.
    SkeletonAnimationState& State() {
        Pose();
        boundsKnown_ = false;
        return state_;
    }
    const SkeletonAnimationState& State() const { return state_; }

    // Moves the animation on; returns the events passed. The skeleton is posed only when something looks
    // at it (drawing, bounds, the ragdoll), so that a zombie nobody sees costs no posing.
    std::vector<std::string> Advance(float dt);
    bool SetSkin(const std::string& name);

    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Whether a slot is drawn (a body part that fell off as a ragdoll piece is drawn by its own object).
    void SetSlotVisible(int slot, bool visible);
    // The picture drawn for a slot, null when it is drawn as a box.
    const SpritePtr& SlotSprite(int slot);
    // The box colour of a slot without a picture.
    static Color BoxColor(int slot);

    WorldRect WorldBounds() const override;
    void Draw(DrawContext& context) override;

private:
    void LoadPictures();
    void Pose() const;

    mutable Skeleton skeleton_;
    mutable bool posed_ = true;
    // The box around every slot in the skeleton's own space, for the pose it was taken of.
    mutable bool boundsKnown_ = false;
    mutable Vec2 poseMin_, poseMax_;
    SkeletonAnimationState state_;
    std::vector<SpritePtr> sprites_;
    std::vector<bool> hidden_;
    std::string loadedSkin_;
    bool loaded_ = false;
    Color color_ = Color::White();
};

}  // namespace hh
