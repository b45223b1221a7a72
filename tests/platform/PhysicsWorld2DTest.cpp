/*
 * Runs small physics scenes and checks which colliders meet, what their callbacks report and how
 * often. Each test builds a fresh engine and an empty scene, places bodies with the ground and box
 * helpers, lets simulated time pass, and then reads positions and what the recorders gathered.
 * Objects are told apart by layer, by collision group, by being a trigger or by being out of the
 * simulation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

// Collisions are copied, so they can be read after the callback has returned. Triggers are kept as
// bare pointers to colliders the scene owns, so they may be compared only while that scene lives.
struct ContactRecorder : Behaviour {
    std::vector<Collision2D> collisions;
    std::vector<Collider2D*> triggers;
    void OnCollisionEnter2D(const Collision2D& c) override { collisions.push_back(c); }
    void OnTriggerEnter2D(Collider2D& other) override { triggers.push_back(&other); }
};

// Flat terrain with a vertex every half unit, as the stages have.
GameObject& Ground(Scene& scene, int layer = 0) {
    GameObject& g = scene.CreateObject("ground");
    g.SetLayer(layer);
    std::vector<Vec2> points;
    // Half a unit is exact in a float, so the sum does not drift: the loop reaches 50 itself and
    // gives 201 points.
    for (float x = -50; x <= 50; x += 0.5f) points.push_back({x, 0});
    g.AddComponent<EdgeCollider2D>().SetPoints(points);
    return g;
}

// Built inactive and switched on last, so that the body and collider first come alive with their
// layer and position set. The default box is one unit high: on the ground its centre rests at y
// 0.5, a figure the tests below rely on.
GameObject& Box(Scene& scene, Vec2 at, int layer = 0) {
    GameObject& b = scene.CreateObject("box", nullptr, false);
    b.SetLayer(layer);
    b.GetTransform().SetPosition(at);
    b.AddComponent<Rigidbody2D>();
    b.AddComponent<BoxCollider2D>();
    b.SetActive(true);
    return b;
}

TEST(PhysicsWorld2D, LayersThatMustNotMeetPassThroughEachOther) {
    for (bool ignore : {false, true}) {
        test::EngineHarness engine;
        Scene& scene = engine.EmptyScene();
        Physics2D::IgnoreLayerCollision(3, 4, ignore);
        Ground(scene, 4);
        GameObject& box = Box(scene, {0, 1}, 3);
        auto& recorder = box.AddComponent<ContactRecorder>();
        engine.Seconds(1.5f);
        const float y = box.GetTransform().Position().y;
        if (ignore) {
            // Falling freely for 1.5 seconds takes the box about 11 units down, from 1 to about
            // -10, so -3 leaves ample room.
            EXPECT_LT(y, -3.0f);
            EXPECT_TRUE(recorder.collisions.empty());
        } else {
            EXPECT_NEAR(y, 0.5f, 0.05f);
            // The box is one unit wide and lies over several of the terrain's segments, yet they
            // count as one touch.
            EXPECT_EQ(recorder.collisions.size(), 1u);
        }
    }
}

TEST(PhysicsWorld2D, CollidersOfOneGroupPassThroughEachOtherButNotThroughOthers) {
    struct Case {
        const char* name;
        uint32_t lower, upper;  // groups of the box on the ground and of the box dropped on it
        float upperRestsAt;
    };
    // A box held up by the other rests at 0.5 + 1 = 1.5; one that passes through it ends on the
    // ground at 0.5, in the same place as the lower one. Group 0 means no group: two boxes that
    // both have 0 still collide, though their numbers are equal.
    const Case cases[] = {{"no group", 0, 0, 1.5f},
                          {"two groups", 1, 2, 1.5f},
                          {"one group", 7, 7, 0.5f},
                          {"a group and none", 7, 0, 1.5f}};
    for (const Case& c : cases) {
        test::EngineHarness engine;
        Scene& scene = engine.EmptyScene();
        Ground(scene);
        GameObject& lower = Box(scene, {0, 0.5f});
        GameObject& upper = Box(scene, {0, 2.5f});
        lower.GetComponent<BoxCollider2D>()->SetCollisionGroup(c.lower);
        upper.GetComponent<BoxCollider2D>()->SetCollisionGroup(c.upper);
        engine.Seconds(1.5f);
        EXPECT_NEAR(upper.GetTransform().Position().y, c.upperRestsAt, 0.05f) << c.name;
        EXPECT_NEAR(lower.GetTransform().Position().y, 0.5f, 0.05f) << c.name;  // the ground holds both
    }
}

TEST(PhysicsWorld2D, CollisionEnterReportsBothSidesWithTheImpactVelocityOncePerTouch) {
    test::EngineHarness engine;
    Scene& scene = engine.EmptyScene();
    GameObject& ground = Ground(scene, 9);
    auto& groundRecorder = ground.AddComponent<ContactRecorder>();
    // Measured from the underside of the box, hence the extra half unit in its position. The fall
    // takes about 1.01 seconds and ends at about 9.9 units a second, so the 2 seconds run below
    // leave it time to come to rest and to show any second report.
    const float drop = 5.0f;
    GameObject& box = Box(scene, {0, drop + 0.5f}, 8);
    auto& boxRecorder = box.AddComponent<ContactRecorder>();
    engine.Seconds(2.0f);

    const float impact = std::sqrt(2.0f * 9.81f * drop);
    ASSERT_EQ(boxRecorder.collisions.size(), 1u);
    const Collision2D& seenByBox = boxRecorder.collisions[0];
    // The relative velocity is the other side's minus one's own: for the box 0 - (-9.9) = 9.9
    // upwards, for the ground the same with the sign turned.
    EXPECT_NEAR(seenByBox.relativeVelocity.Length(), impact, impact * 0.05f);
    EXPECT_GT(seenByBox.relativeVelocity.y, 0.0f) << "the ground rises towards the falling box";
    EXPECT_EQ(seenByBox.otherObject, &ground);
    EXPECT_EQ(seenByBox.OtherLayer(), 9);
    // The ground has a collider but no body, so there is none to report.
    EXPECT_EQ(seenByBox.otherRigidbody, nullptr);
    EXPECT_EQ(seenByBox.ownRigidbody, box.GetComponent<Rigidbody2D>());
    ASSERT_GT(seenByBox.contactCount, 0);
    // The normal points towards the one who receives the report: up for the box, down for the
    // ground.
    EXPECT_NEAR(seenByBox.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(seenByBox.contacts[0].point.y, 0.0f, 0.05f);

    ASSERT_EQ(groundRecorder.collisions.size(), 1u);
    const Collision2D& seenByGround = groundRecorder.collisions[0];
    EXPECT_EQ(seenByGround.otherObject, &box);
    EXPECT_EQ(seenByGround.OtherLayer(), 8);
    EXPECT_NEAR(seenByGround.relativeVelocity.y, -seenByBox.relativeVelocity.y, 1e-4f);
    EXPECT_NEAR(seenByGround.contacts[0].normal.y, -1.0f, 1e-3f);

    // Sliding across the terrain's vertices is still the same touch.
    box.GetComponent<Rigidbody2D>()->SetVelocity({8, 0});
    engine.Seconds(1.0f);
    // More than 2 units along means at least four vertices were crossed, so the unchanged counts
    // below do prove something.
    EXPECT_GT(box.GetTransform().Position().x, 2.0f);
    EXPECT_EQ(boxRecorder.collisions.size(), 1u);
    EXPECT_EQ(groundRecorder.collisions.size(), 1u);
}

TEST(PhysicsWorld2D, ATriggerFiresOncePerEntry) {
    // Either a body crosses a fixed trigger, or the game sweeps a trigger over a body resting (asleep) on the
    // ground; each crosses twice, slowly enough to stay inside for many steps on each pass.
    for (bool triggerMoves : {false, true}) {
        test::EngineHarness engine;
        Scene& scene = engine.EmptyScene();
        Ground(scene);
        GameObject& zone = scene.CreateObject("zone");
        zone.GetTransform().SetPosition(Vec2{0, 1});
        auto& zoneCollider = zone.AddComponent<BoxCollider2D>();
        zoneCollider.SetSize({2, 2});
        zoneCollider.SetTrigger(true);
        auto& zoneRecorder = zone.AddComponent<ContactRecorder>();

        GameObject& ball = scene.CreateObject("ball");
        ball.GetTransform().SetPosition(Vec2{-3, 0.5f});
        auto& body = ball.AddComponent<Rigidbody2D>();
        auto& ballCollider = ball.AddComponent<CircleCollider2D>();
        auto& ballRecorder = ball.AddComponent<ContactRecorder>();
        engine.Seconds(2.0f);
        // Without this the moving trigger would not be tried against a sleeping body, which is the
        // harder case: nothing but the trigger moves then.
        ASSERT_TRUE(body.IsSleeping());

        for (float vx : {2.0f, -2.0f}) {
            for (int step = 0; step < 180; ++step) {
                // With vx 2 the zone goes from -6 to about 0, over the ball at -3; with vx -2 it
                // starts at 0 and goes back. Its half width is 1, so it is clear of the ball at
                // both ends and each pass is an entry of its own. In the other case the velocity
                // is set anew at every step, so friction cannot stop the ball.
                if (triggerMoves) zone.GetTransform().SetPosition(Vec2{-3 - vx * 1.5f + vx * step / 60.0f, 1});
                else body.SetVelocity({vx, 0});
                engine.Frames(1);
            }
        }
        EXPECT_EQ(zoneRecorder.triggers, (std::vector<Collider2D*>{&ballCollider, &ballCollider})) << triggerMoves;
        EXPECT_EQ(ballRecorder.triggers, (std::vector<Collider2D*>{&zoneCollider, &zoneCollider})) << triggerMoves;
        EXPECT_TRUE(zoneRecorder.collisions.empty());
    }
}

TEST(PhysicsWorld2D, ABodyOutOfTheSimulationIgnoresContactsAndKeepsItsState) {
    enum class Target { Simulated, NotSimulated, Deactivated };
    for (Target target : {Target::Simulated, Target::NotSimulated, Target::Deactivated}) {
        test::EngineHarness engine;
        Scene& scene = engine.EmptyScene();
        Ground(scene);
        GameObject& block = Box(scene, {0, 3});
        auto& blockBody = *block.GetComponent<Rigidbody2D>();
        // Without gravity the block hangs at y 3 with nothing under it, so the ball is the first
        // thing it can touch.
        blockBody.SetGravityScale(0);
        blockBody.SetMass(1000);  // the ball barely nudges it
        blockBody.SetVelocity({0.5f, 0});
        auto& blockRecorder = block.AddComponent<ContactRecorder>();
        if (target == Target::NotSimulated) blockBody.SetSimulated(false);
        if (target == Target::Deactivated) block.SetActive(false);

        GameObject& ball = scene.CreateObject("ball");
        ball.GetTransform().SetPosition(Vec2{0, 6});
        ball.AddComponent<Rigidbody2D>();
        ball.AddComponent<CircleCollider2D>();
        engine.Seconds(1.0f);

        // In one second the ball falls about 4.9 units, from 6 to about 1.1, if nothing stops it.
        // The block spans 2.5 to 3.5 in height, so a ball lying on it stays above 3.4.
        const float ballY = ball.GetTransform().Position().y;
        const float blockX = block.GetTransform().Position().x;
        if (target == Target::Simulated) {
            EXPECT_EQ(blockRecorder.collisions.size(), 1u);
            EXPECT_GT(ballY, 3.4f) << "the ball lands on the block";
        } else {
            EXPECT_TRUE(blockRecorder.collisions.empty());
            EXPECT_LT(ballY, 3.0f) << "the ball falls through the block";
            // Compared exactly: a block out of the simulation must not drift at all, although it
            // was given a velocity before it was taken out.
            EXPECT_EQ(blockX, 0.0f) << "the block does not move";
        }
        if (target == Target::NotSimulated) {
            blockBody.SetSimulated(true);
            // The velocity set before the body was taken out is there again when it comes back,
            // and no step has run in between to change it.
            EXPECT_EQ(blockBody.Velocity(), (Vec2{0.5f, 0}));
        }
    }
}

}  // namespace
}  // namespace hh
