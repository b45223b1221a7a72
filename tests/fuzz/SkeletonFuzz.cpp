// Zombie skeleton files: any text reads into a body (bad lines skipped), and the body poses under every
// one of its animations and skins, as a zombie of that body would be drawn.
#include <cmath>

#include "FuzzSupport.h"
#include "platform/anim/Skeleton.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hh;
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    const SkeletonDataPtr body = SkeletonData::Parse(fuzz::Text(data, size), "fuzz.skel");
    fuzz::Require(!body->Skins().empty(), "a body without a skin");
    for (const BoneData& b : body->Bones())
        fuzz::Require(b.parent < static_cast<int>(&b - body->Bones().data()), "a bone whose parent comes after it");
    Skeleton skeleton(body);
    for (const std::string& skin : body->Skins()) fuzz::Require(skeleton.SetSkin(skin), "a listed skin is refused");
    for (const AnimationData& animation : body->Animations()) {
        SkeletonAnimationState state;
        fuzz::Require(state.SetAnimation(*body, animation.name), "a listed animation is refused");
        for (float step : {0.0f, 0.016f, 0.3f, 1.7f, 40.0f}) {
            state.Update(step);
            state.Apply(skeleton);
            skeleton.UpdateWorld();
        }
    }
    Vec2 corners[4];
    for (int slot = 0; slot < static_cast<int>(body->Slots().size()); ++slot) {
        skeleton.SlotCorners(slot, corners);
        for (const Vec2& c : corners) fuzz::Require(std::isfinite(c.x) && std::isfinite(c.y), "a corner off the map");
        (void)skeleton.SlotPicture(slot);
    }
    return 0;
}
