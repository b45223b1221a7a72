/*
 * Casts rays along x through a row of walls and checks which collider comes back for each mask,
 * trigger setting and length. The walls are hit straight after they are made, with no frame run in
 * between. In the table of cases a null collider stands for a miss.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

TEST(Physics2D, ARayCastIgnoresLayersOutsideItsMaskAndReturnsTheNearestHit) {
    test::EngineHarness engine;
    Scene& scene = engine.EmptyScene();
    auto wall = [&](const char* name, float x, int layer, bool trigger) -> Collider2D* {
        GameObject& o = scene.CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(Vec2{x, 0});
        auto& c = o.AddComponent<BoxCollider2D>();
        c.SetTrigger(trigger);
        return &c;
    };
    // Listed far to near, so that the world does not find them in the order of distance.
    wall("far", 8, 2, false);
    Collider2D* mid2 = wall("mid", 5, 2, false);
    Collider2D* near1 = wall("near", 3, 1, false);
    Collider2D* trigger2 = wall("trigger", 1.5f, 2, true);

    struct Case {
        uint32_t mask;
        bool triggers;
        float length;
        Collider2D* expected;
        float distance;
    };
    const uint32_t layer1 = Physics2D::LayerMask({1}), layer2 = Physics2D::LayerMask({2});
    // A wall's near face lies half a unit before its centre, so the one at 3 is hit at 2.5 and the
    // trigger at 1.5 is hit at 1. In the fourth case the ray ends at 2, short of 2.5, and the
    // trigger within its reach is not asked for.
    for (Case c : {Case{Physics2D::kAllLayers, false, 20, near1, 2.5f}, Case{layer2, false, 20, mid2, 4.5f},
                   Case{layer2, true, 20, trigger2, 1.0f}, Case{layer1 | layer2, false, 2.0f, nullptr, 0},
                   Case{Physics2D::LayerMask({5}), true, 20, nullptr, 0}}) {
        // The direction has length 2, yet length and distance are in world units: it gives only
        // the heading.
        auto hit = Physics2D::Raycast(scene, {0, 0}, {2, 0}, c.length, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(hit.has_value()) << "mask " << c.mask << " length " << c.length;
            continue;
        }
        ASSERT_TRUE(hit.has_value()) << "mask " << c.mask;
        EXPECT_EQ(hit->collider, c.expected) << "mask " << c.mask;
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.x, c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    }
    // Where a short ray rounds to a point it hits nothing (Box2D would abort on it).
    EXPECT_FALSE(Physics2D::Raycast(scene, {0, -6.8e9f}, {0, -1}, 0.5f, Physics2D::kAllLayers).has_value());
}

}  // namespace
}  // namespace hh
