/*
 * Swaps a posed skeleton for hinged physics bodies, then keeps the drawn skeleton on top of them.
 * Apply runs once: it reads the pose and builds an object, body and colliders for each bone that
 * has slots. From then on poses flow the other way, as SyncSkeleton turns the bodies' transforms
 * back into held bones. A body is given only a position and a turn, so scale and mirroring go into
 * the collider points and are kept in Part::scale for the way back.
 */
#include "platform/anim/Ragdoll.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "platform/anim/SkeletonRenderer.h"

namespace hh {

namespace {

constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Applies inner first, then outer: the inner axes are only turned and scaled, while the inner
// origin also takes outer's offset.
Affine2 Compose(const Affine2& outer, const Affine2& inner) {
    return {outer.Apply(inner.origin), outer.axisX * inner.axisX.x + outer.axisY * inner.axisX.y,
            outer.axisX * inner.axisY.x + outer.axisY * inner.axisY.y};
}

// A frame squashed flat (determinant near 0) has no inverse and gives a default Affine2 instead of
// dividing by zero.
Affine2 Inverse(const Affine2& m) {
    const float det = Cross(m.axisX, m.axisY);
    if (std::fabs(det) < 1e-9f) return {};
    const Vec2 ix{m.axisY.y / det, -m.axisX.y / det};
    const Vec2 iy{-m.axisY.x / det, m.axisX.x / det};
    Affine2 inv{{}, ix, iy};
    inv.origin = -(ix * m.origin.x + iy * m.origin.y);
    return inv;
}

}  // namespace

// Works before or after Apply: the value is stored, and Apply uses it once the root exists. Zero
// or less leaves the body's own mass alone.
void Ragdoll::SetRootMass(float mass) {
    rootMass_ = mass;
    if (root_ && mass > 0.0f) root_->SetMass(mass);
}

// Matches case-sensitive parts of the name, first hit wins; other names get 45 degrees either way.
JointAngleLimits2D Ragdoll::LimitsFor(const std::string& boneName) {
    auto has = [&](const char* part) { return boneName.find(part) != std::string::npos; };
    if (has("head")) return {-35, 35};
    if (has("lowerArm")) return {0, 140};
    if (has("upperArm")) return {-170, 170};
    if (has("shin")) return {-140, 0};
    if (has("thigh")) return {-100, 60};
    if (has("torso")) return {-30, 30};
    return {-45, 45};
}

bool Ragdoll::Apply(Vec2 velocity) {
    if (applied_ || !renderer_) return false;
    applied_ = true;
    Skeleton& skeleton = renderer_->GetSkeleton();
    const SkeletonData& data = skeleton.Data();
    const Affine2 toWorld = Affine2::Of(renderer_->GetTransform());
    const bool mirrored = Cross(toWorld.axisX, toWorld.axisY) < 0.0f;
    Scene& scene = Object().OwnerScene();
    const int layer = partLayer_ >= 0 ? partLayer_ : Object().Layer();
    // The parts pass through each other: seen from the side, limbs swing in front of the body, and parts
    // that pushed on each other would jitter and keep the figure from coming to rest.
    static uint32_t lastGroup = 0;
    // Skips 0 when the counter wraps, so each ragdoll's group is nonzero.
    if (++lastGroup == 0) lastGroup = 1;
    const uint32_t group = lastGroup;

    // Index into parts_ by bone, -1 while a bone has no body. A parent listed after its child is
    // still -1 when the child looks for it.
    std::vector<int> partOfBone(data.Bones().size(), -1);
    for (size_t b = 0; b < data.Bones().size(); ++b) {
        std::vector<int> slots;
        for (size_t s = 0; s < data.Slots().size(); ++s)
            if (data.Slots()[s].bone == static_cast<int>(b)) slots.push_back(static_cast<int>(s));
        if (slots.empty()) continue;

        const Affine2 boneWorld = Compose(toWorld, skeleton.BoneToSkeleton(static_cast<int>(b)));
        const float kx = boneWorld.axisX.Length();
        // With world axes (-1,0) and (0,1) the body turns 180 degrees, which points its own y
        // down; ky = -1 turns the points back up.
        const float ky = boneWorld.axisY.Length() * (mirrored ? -1.0f : 1.0f);
        GameObject& o = scene.CreateObject(Object().Name() + " " + data.Bones()[b].name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(boneWorld.origin);
        o.GetTransform().SetRotation(std::atan2(boneWorld.axisX.y, boneWorld.axisX.x) * kRadToDeg);
        auto& body = o.AddComponent<Rigidbody2D>();
        for (int s : slots) {
            Vec2 corners[4];
            // The slot's box in bone space, then scaled into the body's frame.
            const Affine2 boneToSkeleton = skeleton.BoneToSkeleton(static_cast<int>(b));
            skeleton.SlotCorners(s, corners);
            const Affine2 back = Inverse(boneToSkeleton);
            std::vector<Vec2> points;
            for (const Vec2& c : corners) {
                const Vec2 p = back.Apply(c);
                points.push_back({p.x * kx, p.y * ky});
            }
            // Negating y reverses the corner order; 0,3,2,1 restores it.
            if (mirrored) std::swap(points[1], points[3]);  // keep the winding counter-clockwise
            auto& collider = o.AddComponent<PolygonCollider2D>();
            collider.SetCollisionGroup(group);
            collider.SetPoints(points);
        }
        body.SetVelocity(velocity);
        partOfBone[b] = static_cast<int>(parts_.size());
        parts_.push_back({static_cast<int>(b), &o, &body, {kx, ky}});
        partObjects_.push_back(&o);

        // Pin to the nearest body up the chain.
        int up = data.Bones()[b].parent;
        while (up >= 0 && partOfBone[up] < 0) up = data.Bones()[up].parent;
        if (up >= 0) {
            // The anchor is the part's own origin, which is where the bone starts.
            auto& hinge = o.AddComponent<HingeJoint2D>();
            hinge.SetConnectedBody(parts_[partOfBone[up]].body);
            hinge.SetAnchor({0, 0});
            JointAngleLimits2D limits = LimitsFor(data.Bones()[b].name);
            // The joint turns the parent relative to this part: the opposite way.
            limits = {-limits.max, -limits.min};
            // A shin's -140..0 becomes 0..140 for the hinge, and -140..0 again when mirrored;
            // swapping the ends keeps min below max.
            if (mirrored) limits = {-limits.max, -limits.min};
            hinge.SetLimits(limits);
            hinge.SetUseLimits(true);
        } else if (!root_) {
            root_ = &body;
        }
    }
    if (root_ && rootMass_ > 0.0f) root_->SetMass(rootMass_);
    SyncSkeleton(true);
    return true;
}

Rigidbody2D* Ragdoll::BoneBody(int bone) const {
    for (const Part& p : parts_)
        if (p.bone == bone) return p.body;
    return nullptr;
}

// The owner's frame counts too: if it moves while the parts lie still, their place in skeleton
// space changes. The exact comparison is against the values last handed over.
void Ragdoll::SyncSkeleton(bool always) {
    if (!renderer_ || parts_.empty()) return;
    const Affine2 frame = Affine2::Of(renderer_->GetTransform());
    bool moved = always || !(frame.origin == heldFrame_.origin && frame.axisX == heldFrame_.axisX &&
                             frame.axisY == heldFrame_.axisY);
    for (const Part& p : parts_) {
        const Transform& t = p.object->GetTransform();
        moved = moved || t.Position().XY() != p.heldPosition || t.Rotation() != p.heldRotation;
    }
    if (!moved) return;
    heldFrame_ = frame;
    // Fetched only after the early return, because GetSkeleton also discards the renderer's known
    // bounds.
    Skeleton& skeleton = renderer_->GetSkeleton();
    const Affine2 fromWorld = Inverse(frame);
    for (Part& p : parts_) {
        const Transform& t = p.object->GetTransform();
        p.heldPosition = t.Position().XY();
        p.heldRotation = t.Rotation();
        const float r = p.heldRotation / kRadToDeg;
        const Vec2 ax{std::cos(r), std::sin(r)}, ay{-std::sin(r), std::cos(r)};
        // Puts back the scale the body's transform lacks, including the negative y of a mirrored
        // part.
        const Affine2 boneWorld{p.heldPosition, ax * p.scale.x, ay * p.scale.y};
        skeleton.HoldBone(p.bone, Compose(fromWorld, boneWorld));
    }
    skeleton.UpdateWorld();
}

void Ragdoll::LateUpdate() { SyncSkeleton(false); }

void Ragdoll::OnDisable() {
    for (GameObject* o : partObjects_) o->SetActive(false);
}

void Ragdoll::OnEnable() {
    for (GameObject* o : partObjects_) o->SetActive(true);
}

// With parts_ empty, SyncSkeleton returns early and BoneBody gives null, so no pointer to a
// destroyed part is followed. applied_ stays set.
void Ragdoll::OnDestroy() {
    for (GameObject* o : partObjects_) o->OwnerScene().Destroy(*o);
    partObjects_.clear();
    parts_.clear();
    root_ = nullptr;
}

}  // namespace hh
