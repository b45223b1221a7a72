#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vec2.h"

namespace hh {

// A bone as drawn: where it starts in its parent's space and its turn relative to the parent.
struct BoneData {
    std::string name;
    int parent = -1;        // index of the parent bone, -1 for the root (its parent is the object)
    Vec2 position;          // world units, in the parent's space
    float rotation = 0.0f;  // degrees counter-clockwise, relative to the parent
    float length = 0.0f;    // world units along the bone's +x
};

// A picture hung on a bone. Its box is also the body part's shape when the skeleton falls as a ragdoll.
struct SlotData {
    std::string name;
    int bone = 0;
    int order = 0;          // draw order, higher in front
    std::string picture;    // under assets/sprites, "{skin}" replaced by the skin's name
    Vec2 position;          // the picture's centre in the bone's space, world units
    float rotation = 0.0f;  // degrees
    Vec2 size;              // world units
};

struct BoneKey {
    float time = 0.0f;      // seconds
    float rotation = 0.0f;  // degrees added to the bind pose
    Vec2 offset;            // world units added to the bind position
};

struct SkeletonEvent {
    float time = 0.0f;
    std::string name;
};

struct AnimationData {
    std::string name;
    float duration = 0.0f;  // seconds
    bool loop = false;
    std::vector<std::vector<BoneKey>> keys;  // per bone, sorted by time; empty: the bone keeps its bind pose
    std::vector<SkeletonEvent> events;       // sorted by time
};

// A body shared by every zombie of its kind: bones, slots, skins and animations, read from a .skel file.
class SkeletonData {
public:
    // Reads the text of a .skel file; bad lines are logged with the file's name and line and skipped.
    static std::shared_ptr<SkeletonData> Parse(const std::string& text, const std::string& fileName);
    // A file under assets/ ("sprites/zombies/small.skel"); a missing file gives an empty body and a log line.
    static std::shared_ptr<SkeletonData> Load(const std::string& relativePath);

    const std::vector<BoneData>& Bones() const { return bones_; }
    const std::vector<SlotData>& Slots() const { return slots_; }
    const std::vector<std::string>& Skins() const { return skins_; }
    const std::vector<AnimationData>& Animations() const { return animations_; }

    int FindBone(const std::string& name) const;
    int FindSlot(const std::string& name) const;
    const AnimationData* FindAnimation(const std::string& name) const;
    bool HasSkin(const std::string& name) const;
    // Slot indices from back to front.
    const std::vector<int>& DrawOrder() const { return drawOrder_; }

private:
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<std::string> skins_;
    std::vector<AnimationData> animations_;
    std::vector<int> drawOrder_;
};

using SkeletonDataPtr = std::shared_ptr<SkeletonData>;

}  // namespace hh
