/*
 * Checks how a drawn skeleton turns into jointed physics bodies. The fixture places a two-picture
 * figure above a flat ground and runs one frame; a test then applies the ragdoll, which makes the
 * bodies, and compares them with the drawing. From then on the bodies lead and the renderer
 * follows them.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/anim/Ragdoll.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/anim/SkeletonRenderer.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

// A hip box with a long arm hanging off its right end, and a bone without pictures in between.
const char* kBody =
    "bone hip - 0 1 0 0\n"
    "bone shoulder hip 0.5 0 0 0\n"
    "bone lowerArm shoulder 0 0 0 1\n"
    "slot hip hip 0 h.png 0 0 0 1 0.4\n"
    "slot arm lowerArm 1 a.png 0.5 0 0 1 0.2\n";

// The engine is declared first and so destroyed last. The pointers own nothing: the scene holds
// what they point to.
struct Fixture {
    test::EngineHarness engine;
    GameObject* zombie = nullptr;
    SkeletonRenderer* renderer = nullptr;
    Ragdoll* ragdoll = nullptr;

    explicit Fixture(float scaleX) {
        Scene& scene = engine.EmptyScene();
        GameObject& ground = scene.CreateObject("ground");
        // One unit thick and centred at -0.5, so its top lies at y 0.
        ground.GetTransform().SetPosition(Vec2{0, -0.5f});
        ground.AddComponent<BoxCollider2D>().SetSize({100, 1});
        zombie = &scene.CreateObject("zombie");
        zombie->GetTransform().SetPosition(Vec2{3, 0});
        zombie->GetTransform().SetLocalScale(Vec3{scaleX, 1, 1});
        renderer = &zombie->AddComponent<SkeletonRenderer>(SkeletonData::Parse(kBody, "arm.skel"));
        ragdoll = &zombie->AddComponent<Ragdoll>(renderer);
        engine.Frames(1);
    }
};

TEST(Ragdoll, BonesWithPicturesBecomePinnedBodiesWhereTheyWereDrawn) {
    struct Case {
        const char* name;
        float scaleX;
        float armTipX;  // where the arm ends, world x
    };
    // The arm's picture is 1 long and centred 0.5 from its bone, which sits 0.5 from the hip, so
    // the tip is 0.5 + 0.5 + 0.5 = 1.5 from the figure at x 3: 4.5, or 1.5 when mirrored.
    const Case cases[] = {{"facing right", 1, 4.5f}, {"flipped", -1, 1.5f}};
    for (const Case& c : cases) {
        Fixture f(c.scaleX);
        const WorldRect drawn = f.renderer->WorldBounds();
        f.ragdoll->SetRootMass(6.0f);
        ASSERT_TRUE(f.ragdoll->Apply({0, 0})) << c.name;
        EXPECT_FALSE(f.ragdoll->Apply()) << c.name;
        // Three bones but two parts: the shoulder has no picture and gets no body. Bodies are
        // still asked for by bone index, so the arm is 2.
        ASSERT_EQ(f.ragdoll->Parts().size(), 2u) << c.name;
        ASSERT_NE(f.ragdoll->RootRigidbody(), nullptr);
        EXPECT_EQ(f.ragdoll->RootRigidbody(), f.ragdoll->BoneBody(0)) << c.name;
        EXPECT_NEAR(f.ragdoll->RootRigidbody()->Mass(), 6.0f, 1e-4f) << c.name;
        // Read before any step runs, so a difference could come only from the change to bodies,
        // not from falling.
        const WorldRect held = f.renderer->WorldBounds();
        EXPECT_NEAR(held.min.x, drawn.min.x, 1e-3f) << c.name;
        EXPECT_NEAR(held.max.x, drawn.max.x, 1e-3f) << c.name;
        EXPECT_NEAR(c.scaleX > 0 ? held.max.x : held.min.x, c.armTipX, 1e-3f) << c.name;

        // It falls to the ground in one piece: the arm stays pinned at the hip's end.
        f.engine.Seconds(3.0f);
        Rigidbody2D* hip = f.ragdoll->RootRigidbody();
        Rigidbody2D* arm = f.ragdoll->BoneBody(2);
        EXPECT_LT(hip->Position().y, 0.5f) << c.name;
        EXPECT_GT(hip->Position().y, -0.1f) << c.name;
        const Vec2 shoulder = hip->GetRelativePoint({0.5f, 0});  // the body turns with the drawn bone
        EXPECT_LT(Vec2::Distance(shoulder, arm->Position()), 0.05f) << c.name;
        // The drawing follows the bodies.
        const WorldRect after = f.renderer->WorldBounds();
        // The hip's picture reached down to 0.8 at first, so a drawing left behind would fail
        // here.
        EXPECT_LT(after.min.y, 0.3f) << c.name;
    }
}

TEST(Ragdoll, PartsOfOneFigureShareACollisionGroupOfTheirOwn) {
    Fixture a(1), b(1);
    a.ragdoll->Apply();
    b.ragdoll->Apply();
    auto groupOf = [](const GameObject* part) { return part->GetComponent<Collider2D>()->CollisionGroup(); };
    const uint32_t groupA = groupOf(a.ragdoll->Parts().front());
    // Group 0 would mean no group, and the overlapping parts of one figure would push each other
    // apart.
    EXPECT_NE(groupA, 0u);
    for (GameObject* part : a.ragdoll->Parts()) EXPECT_EQ(groupOf(part), groupA);
    // Different groups let two figures still collide with each other.
    EXPECT_NE(groupOf(b.ragdoll->Parts().front()), groupA);
}

TEST(Ragdoll, PartsComeAndGoWithTheZombie) {
    Fixture f(1);
    f.ragdoll->Apply({2, 0});
    EXPECT_NEAR(f.ragdoll->RootRigidbody()->Velocity().x, 2.0f, 1e-4f);
    f.zombie->SetActive(false);
    // Each part's own switch is read, so the parts must be switched themselves, not merely hidden
    // by a parent.
    for (GameObject* part : f.ragdoll->Parts()) EXPECT_FALSE(part->ActiveSelf());
    f.zombie->SetActive(true);
    for (GameObject* part : f.ragdoll->Parts()) EXPECT_TRUE(part->ActiveSelf());
}

}  // namespace
}  // namespace hh
