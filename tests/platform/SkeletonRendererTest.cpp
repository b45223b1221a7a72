/*
 * Checks the world bounds of a skeleton drawn on a game object, first in its rest pose and then
 * after an animation step. The skeletons are written inline and name pictures that do not exist,
 * so the bounds must come from the slot sizes in the text.
 */
#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/anim/SkeletonRenderer.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

TEST(SkeletonRenderer, MissingPicturesAreBoxesAndTheBodyFlipsWithItsObject) {
    const SkeletonDataPtr d = SkeletonData::Parse(
        "bone hip - 0 1 0 0\nslot body hip 0 zombies/none/{skin}.png 0 0 0 2 1\n", "one.skel");
    struct Case {
        float scaleX;
        WorldRect bounds;
    };
    // The 2 by 1 box is centred on the hip, at (0, 1) from the object, giving x 10 - 1 to 10 + 1
    // and y 0.5 to 1.5. It is symmetric about the object, so flipping must not move it.
    const Case cases[] = {{1, {{9, 0.5f}, {11, 1.5f}}}, {-1, {{9, 0.5f}, {11, 1.5f}}}};
    for (const Case& c : cases) {
        test::EngineHarness engine;
        GameObject& o = engine.EmptyScene().CreateObject("z");
        o.GetTransform().SetPosition(Vec2{10, 0});
        o.GetTransform().SetLocalScale(Vec3{c.scaleX, 1, 1});
        auto& r = o.AddComponent<SkeletonRenderer>(d);
        EXPECT_EQ(r.SlotSprite(0), nullptr);
        const WorldRect b = r.WorldBounds();
        EXPECT_NEAR(b.min.x, c.bounds.min.x, 1e-4f);
        EXPECT_NEAR(b.max.y, c.bounds.max.y, 1e-4f);
    }
}

TEST(SkeletonRenderer, AdvancePosesTheBody) {
    const SkeletonDataPtr d = SkeletonData::Parse(
        "bone hip - 0 0 0 0\nbone arm hip 0 1 0 1\nslot a arm 0 x.png 0.5 0 0 1 0.2\n"
        "anim up 1 1\nkey up arm 0 90\n",
        "arm.skel");
    test::EngineHarness engine;
    GameObject& o = engine.EmptyScene().CreateObject("z");
    o.GetTransform().SetLocalScale(Vec3{-1, 1, 1});
    auto& r = o.AddComponent<SkeletonRenderer>(d);
    EXPECT_NEAR(r.WorldBounds().min.x, -1.0f, 1e-4f);  // flipped: the arm points to -x
    ASSERT_TRUE(r.State().SetAnimation(*d, "up"));
    // The sole key, at time 0, turns the arm by 90 degrees, so a short step is enough: its box,
    // one unit long from height 1, then reaches 2.
    r.Advance(0.1f);
    EXPECT_NEAR(r.WorldBounds().max.y, 2.0f, 1e-4f);  // raised straight up
}

}  // namespace
}  // namespace hh
