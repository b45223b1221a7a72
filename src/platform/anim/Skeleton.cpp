/*
 * Turns keyed animation into bone mappings and slot corners. An animation state advances its clock
 * in Update and writes local poses in Apply, which ends with UpdateWorld chaining them from parent
 * to child. Slot corners and bone origins read those results, so a change to a local pose shows
 * only after UpdateWorld. Bones held from outside keep their given mapping through that pass and
 * still carry their children.
 */
#include "platform/anim/Skeleton.h"

#include <cmath>

#include "platform/os/Log.h"

namespace hh {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Vec2 Rotate(Vec2 v, float degrees) {
    const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The key values at a time: held before the first and after the last, straight lines between.
BoneKey Sample(const std::vector<BoneKey>& keys, float t) {
    // Between keys the values blend in proportion: rotation 10 at 1 s and 30 at 2 s gives 20 at
    // 1.5 s. Angles blend as plain numbers, so 170 to -170 turns back through 0.
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front();
    for (size_t i = 1; i < keys.size(); ++i) {
        const BoneKey& a = keys[i - 1];
        const BoneKey& b = keys[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
            return {t, a.rotation + (b.rotation - a.rotation) * f, a.offset + (b.offset - a.offset) * f};
        }
    }
    return keys.back();
}

}  // namespace

// Null data is replaced by parsing an empty text, so data_ can be read without checks. The data
// must have at least one skin, as the first becomes the current one.
Skeleton::Skeleton(SkeletonDataPtr data) : data_(data ? std::move(data) : SkeletonData::Parse("", "(no body)")) {
    local_.resize(data_->Bones().size());
    world_.resize(data_->Bones().size());
    worldRotation_.resize(data_->Bones().size());
    held_.assign(data_->Bones().size(), false);
    for (const SlotData& s : data_->Slots()) {
        const Vec2 h = s.size * 0.5f;
        const Vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
        std::array<Vec2, 4>& box = slotBoxes_.emplace_back();
        for (int i = 0; i < 4; ++i) box[i] = s.position + Rotate(local[i], s.rotation);
    }
    skin_ = data_->Skins().front();
    SetToSetupPose();
    UpdateWorld();
}

// Touches local poses only; the mappings stay as they were until UpdateWorld, and held bones stay
// held.
void Skeleton::SetToSetupPose() {
    for (size_t i = 0; i < local_.size(); ++i) local_[i] = {data_->Bones()[i].position, data_->Bones()[i].rotation};
}

void Skeleton::UpdateWorld() {
    // Parents always come before their children in the file.
    for (size_t i = 0; i < local_.size(); ++i) {
        const int parent = data_->Bones()[i].parent;
        const Affine2 p = parent >= 0 ? world_[parent] : Affine2{};
        const float pr = parent >= 0 ? worldRotation_[parent] : 0.0f;
        Affine2& w = world_[i];
        if (held_[i]) {
            // The mapping is kept and only the angle is read back from its x axis. This angle lies
            // within -180 to 180, while the sums for other bones can go beyond.
            worldRotation_[i] = std::atan2(w.axisX.y, w.axisX.x) / kDegToRad;
            continue;
        }
        w.origin = p.Apply(local_[i].position);
        const Vec2 ax = Rotate({1, 0}, local_[i].rotation), ay = Rotate({0, 1}, local_[i].rotation);
        w.axisX = p.axisX * ax.x + p.axisY * ax.y;
        w.axisY = p.axisX * ay.x + p.axisY * ay.y;
        worldRotation_[i] = pr + local_[i].rotation;
    }
}

// Children follow only at the next UpdateWorld, so several bones can be held before one pass.
void Skeleton::HoldBone(int bone, const Affine2& boneToSkeleton) {
    held_[bone] = true;
    world_[bone] = boneToSkeleton;
}

// The last held mappings remain in place until UpdateWorld works them out from the local poses
// again.
void Skeleton::ReleaseBones() { held_.assign(held_.size(), false); }

void Skeleton::SlotCorners(int slot, Vec2 (&corners)[4]) const {
    const Affine2& bone = world_[data_->Slots()[slot].bone];
    for (int i = 0; i < 4; ++i) corners[i] = bone.Apply(slotBoxes_[slot][i]);
}

bool Skeleton::SetSkin(const std::string& name) {
    if (!data_->HasSkin(name)) return false;
    skin_ = name;
    return true;
}

std::string Skeleton::SlotPicture(int slot) const {
    std::string path = data_->Slots()[slot].picture;
    const std::string mark = "{skin}";
    // The search goes on after the inserted name, so a skin name containing the mark cannot loop
    // forever. With skin "red", "a/{skin}/b" becomes "a/red/b".
    for (size_t at = path.find(mark); at != std::string::npos; at = path.find(mark, at + skin_.size()))
        path.replace(at, mark.size(), skin_);
    return path;
}

bool SkeletonAnimationState::SetAnimation(const SkeletonData& data, const std::string& name) {
    const AnimationData* a = data.FindAnimation(name);
    if (!a) {
        Log::Warn("skeleton has no animation " + name);
        return false;
    }
    // Keeps a pointer rather than a copy, so the animation must outlive its use here.
    current_ = a;
    time_ = 0.0f;
    return true;
}

bool SkeletonAnimationState::Play(const SkeletonData& data, const std::string& name) {
    // Compares names only, so a one-shot that has finished is not restarted; SetAnimation does
    // that.
    if (current_ && current_->name == name) return true;
    return SetAnimation(data, name);
}

const std::string& SkeletonAnimationState::CurrentName() const {
    // Gives the returned reference something lasting to point to when nothing plays.
    static const std::string none;
    return current_ ? current_->name : none;
}

std::vector<std::string> SkeletonAnimationState::Update(float dt) {
    std::vector<std::string> passed;
    if (!current_ || dt <= 0.0f) return passed;
    const float d = current_->duration;
    // Events at time 0 fire when the clock starts or wraps past them.
    auto collect = [&](float from, float to, bool includeFrom) {
        // The start is left out unless the clock is at 0, so an event on the boundary of two steps
        // fires once.
        for (const SkeletonEvent& e : current_->events)
            if ((includeFrom ? e.time >= from : e.time > from) && e.time <= to) passed.push_back(e.name);
    };
    float from = time_;
    bool fromStart = time_ == 0.0f;
    if (!current_->loop) {
        const float to = std::min(d, time_ + dt);
        // A one-shot already at its end passes no more events, and its clock stays at the
        // duration.
        if (time_ < d) collect(from, to, fromStart);
        time_ = to;
        return passed;
    }
    // One pass to the end of the animation or of the step. A huge step on a tiny animation stops after a
    // few dozen wraps: the steps may then be too small to move the clock at all.
    constexpr int kMostPasses = 64;
    float remaining = dt;
    for (int pass = 0; remaining > 0.0f && pass < kMostPasses; ++pass) {
        // Cuts the step at the end of the loop. With duration 1, clock 0.9 and dt 0.3, the passes
        // cover 0.9 to 1.0, then 0 to 0.2 with events at 0 included.
        const float step = std::min(remaining, d - from);
        collect(from, from + step, fromStart);
        remaining -= step;
        from += step;
        if (from >= d) {
            from = 0.0f;
            fromStart = true;
        } else {
            fromStart = false;
        }
        if (passed.size() > 64) break;
    }
    // Worked out from the whole dt, so the clock is right even when the passes stopped early.
    time_ = std::fmod(time_ + dt, d);
    return passed;
}

void SkeletonAnimationState::Apply(Skeleton& skeleton) const {
    // Keys are added to the bind pose, so starting from it keeps offsets from piling up and resets
    // bones without keys.
    skeleton.SetToSetupPose();
    if (current_) {
        const auto& bones = skeleton.Data().Bones();
        for (size_t i = 0; i < bones.size() && i < current_->keys.size(); ++i) {
            const BoneKey k = Sample(current_->keys[i], time_);
            skeleton.Local(static_cast<int>(i)).position = bones[i].position + k.offset;
            skeleton.Local(static_cast<int>(i)).rotation = bones[i].rotation + k.rotation;
        }
    }
    skeleton.UpdateWorld();
}

}  // namespace hh
