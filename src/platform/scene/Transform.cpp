/*
 * Maps points, positions, rotations and scales between an object's own space and the world by
 * recursing up the parent chain, so a moved ancestor shows in the next query without any update
 * pass. The setters convert a world value back into one relative to the parent. SetParent,
 * DetachFromParent and the sibling methods keep each parent's child list in step with the child's
 * parent pointer.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/scene/GameObject.h"

namespace hh {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Vec2 Rotate(Vec2 v, float degrees) {
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Vec2 Transform::RotateLocal(Vec2 v, float degrees) const {
    // Compared bit for bit: -0 has a sine of its own.
    if (std::bit_cast<uint32_t>(degrees) != std::bit_cast<uint32_t>(trigDegrees_)) {
        // The cache starts at 0 degrees with cosine 1 and sine 0, so an unrotated transform never
        // gets here.
        trigDegrees_ = degrees;
        cos_ = std::cos(degrees * kDegToRad);
        sin_ = std::sin(degrees * kDegToRad);
    }
    return {v.x * cos_ - v.y * sin_, v.x * sin_ + v.y * cos_};
}

Vec2 Transform::TransformPoint(Vec2 local) const {
    // Scale, then rotate, then move. With scale 2, rotation 90 and position (5, 0), the point (1,
    // 0) becomes (2, 0), then (0, 2), then (5, 2).
    Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
    Vec2 p = RotateLocal(scaled, localRotation_) + localPosition_.XY();
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    // Undoes TransformPoint in the opposite order, starting at the root. An axis scaled to 0 has
    // no inverse and gives 0 instead of a division by zero.
    Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition_.XY(), -localRotation_);
    return {localScale_.x != 0 ? p.x / localScale_.x : 0.0f, localScale_.y != 0 ? p.y / localScale_.y : 0.0f};
}

Vec2 Transform::TransformDirection(Vec2 local) const { return Rotate(local, Rotation()); }

Vec3 Transform::Position() const {
    if (!parent_) return localPosition_;
    Vec2 p = parent_->TransformPoint(localPosition_.XY());
    // Depth only adds up along the chain; rotation and scale leave it alone.
    return {p, parent_->Position().z + localPosition_.z};
}

void Transform::SetPosition(Vec3 p) {
    if (!parent_) {
        localPosition_ = p;
        return;
    }
    Vec2 local = parent_->InverseTransformPoint(p.XY());
    localPosition_ = {local, p.z - parent_->Position().z};
}

float Transform::Rotation() const { return parent_ ? parent_->Rotation() + localRotation_ : localRotation_; }

void Transform::SetRotation(float degrees) { localRotation_ = parent_ ? degrees - parent_->Rotation() : degrees; }

Vec2 Transform::LossyScale() const {
    Vec2 s{localScale_.x, localScale_.y};
    if (parent_) {
        // The factors are multiplied per axis without regard to rotations in between.
        Vec2 ps = parent_->LossyScale();
        s = {s.x * ps.x, s.y * ps.y};
    }
    return s;
}

Vec2 Transform::Right() const { return Rotate({1, 0}, Rotation()); }
Vec2 Transform::Up() const { return Rotate({0, 1}, Rotation()); }

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    GameObject::ActivityChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Activity and the world pose depend on the old parent, so they are read before detaching.
    const bool wasActive = owner_.ActiveInHierarchy();
    Vec3 worldPos = Position();
    float worldRot = Rotation();
    DetachFromParent();
    parent_ = parent;
    GameObject::ActivityChanged();
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    owner_.OnHierarchyActiveMayHaveChanged(wasActive);
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* c : children_)
        if (c->owner_.Name() == name) return c;
    return nullptr;
}

int Transform::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The clamp uses the list without this child: of three siblings, index 3 becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

}  // namespace hh
