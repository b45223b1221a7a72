/*
 * Checks the world box of a sprite under position, scale, rotation and flips, one change at a
 * time. The pivot is off centre, so a flip or turn about the wrong point would shift the box and
 * be noticed.
 */
#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

TEST(SpriteRenderer, BoundsFollowPivotScaleRotationAndFlip) {
    // A 2x1 unit picture held at its bottom-left quarter point.
    auto sprite = std::make_shared<Sprite>(nullptr, PixelRect{0, 0, 256, 128}, Vec2{0.25f, 0.0f});
    struct Case {
        const char* name;
        Vec2 position;
        float rotation, scale;
        bool flipX, flipY;
        WorldRect bounds;
    };
    // At 128 pixels per unit the picture is 2 by 1, with its pivot 0.5 from the left. Unflipped it
    // spans x -0.5 to 1.5; flipping across mirrors that about the pivot to -1.5 to 0.5. A quarter
    // turn sends (x, y) to (-y, x).
    const Case cases[] = {
        {"as drawn", {10, 0}, 0, 1, false, false, {{9.5f, 0}, {11.5f, 1}}},
        {"scaled", {0, 0}, 0, 2, false, false, {{-1, 0}, {3, 2}}},
        {"flipped across", {0, 0}, 0, 1, true, false, {{-1.5f, 0}, {0.5f, 1}}},
        {"flipped over", {0, 0}, 0, 1, false, true, {{-0.5f, -1}, {1.5f, 0}}},
        {"quarter turn", {0, 0}, 90, 1, false, false, {{-1, -0.5f}, {0, 1.5f}}},
    };
    for (const Case& c : cases) {
        test::EngineHarness engine;
        GameObject& o = engine.EmptyScene().CreateObject("s");
        o.GetTransform().SetPosition(c.position);
        o.GetTransform().SetRotation(c.rotation);
        o.GetTransform().SetLocalScale(c.scale);
        auto& r = o.AddComponent<SpriteRenderer>(sprite);
        r.SetFlipX(c.flipX);
        r.SetFlipY(c.flipY);
        const WorldRect b = r.WorldBounds();
        EXPECT_NEAR(b.min.x, c.bounds.min.x, 1e-4f) << c.name;
        EXPECT_NEAR(b.min.y, c.bounds.min.y, 1e-4f) << c.name;
        EXPECT_NEAR(b.max.x, c.bounds.max.x, 1e-4f) << c.name;
        EXPECT_NEAR(b.max.y, c.bounds.max.y, 1e-4f) << c.name;
        // The size follows scale but not rotation: after the quarter turn it is still 2 by 1,
        // though the bounds are 1 by 2.
        EXPECT_EQ(r.WorldSize(), (Vec2{2 * c.scale, 1 * c.scale})) << c.name;
    }
}

}  // namespace
}  // namespace hh
