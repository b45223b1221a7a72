#pragma once
#include <string_view>
#include <vector>

#include "platform/math/Vec2.h"

namespace hh {

class GameObject;

// Position, rotation about the view axis (degrees, counter-clockwise) and scale of an object, relative to its
// parent. Children keep their sibling order, which also sets the draw order of screen-space widgets.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Owner() const { return owner_; }

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    void SetLocalPosition(Vec2 p) { localPosition_ = Vec3{p, localPosition_.z}; }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    void SetLocalScale(float s) { localScale_ = {s, s, s}; }

    // World space.
    Vec3 Position() const;
    void SetPosition(Vec3 p);
    void SetPosition(Vec2 p) { SetPosition(Vec3{p, Position().z}); }
    float Rotation() const;  // degrees, not wrapped
    void SetRotation(float degrees);
    Vec2 LossyScale() const;
    Vec2 Right() const;  // unit x axis in world space
    Vec2 Up() const;
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    Vec2 TransformDirection(Vec2 local) const;

    Transform* Parent() const { return parent_; }
    // Keeps the world position when worldPositionStays is true, as moving an object to another parent usually wants.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* Child(int index) const { return children_.at(index); }
    Transform* Find(const std::string_view name) const;  // a direct child by name

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    friend class Scene;
    void DetachFromParent();

    GameObject& owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0.0f;
    // Cosine and sine of the local rotation as last used: most transforms keep their rotation from frame to
    // frame, and mapping points is most of what the frame asks of them.
    mutable float trigDegrees_ = 0.0f, cos_ = 1.0f, sin_ = 0.0f;
    Vec2 RotateLocal(Vec2 v, float degrees) const;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace hh
