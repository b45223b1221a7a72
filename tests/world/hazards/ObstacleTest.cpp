/*
 * Follows a crate through its whole cycle: placed from its pool, broken by a contact, scattered as
 * fragments and restored for reuse. CrateFixture builds one crate with three fragments that point
 * back to it, since the crate has to learn when each one is gone. When the last fragment has
 * disappeared, the crate resets itself and becomes inactive, which ExpectPooledAndWhole checks in
 * full. Most contacts are hand-made by Touch; one test lets two real bodies collide.
 */
#include "world/hazards/Obstacle.h"

#include <gtest/gtest.h>

#include "core/GameData.h"
#include "core/PhysicsLayers.h"
#include "flow/LevelController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/scene/GameObject.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineHarness.h"
#include "world/hazards/ObstaclePart.h"

namespace hh {
namespace {

// A crate of weight id 3 with three fragments, placed and activated as its pool would, high in the air.
struct CrateFixture {
    test::EngineHarness engine;
    Scene* scene = nullptr;
    Obstacle* crate = nullptr;
    GameObject* other = nullptr;  // the other party of hand-made contacts

    CrateFixture() {
        Random::Seed(7);
        // Must be set before the crate is first activated, because its mass is worked out then. It
        // is a static, so the destructor puts it back to 1.
        LevelController::obstacleWeightsCoef = 1.5f;
        scene = &engine.EmptyScene();
        GameObject& root = scene->CreateObject("crate", nullptr, false);
        root.SetLayer(PhysicsLayers::kObstacles);
        root.GetTransform().SetPosition(Vec2{0.0f, 50.0f});
        crate = &root.AddComponent<Obstacle>();
        crate->id = 3;
        crate->spriteRenderer = &root.AddComponent<SpriteRenderer>(nullptr);
        crate->rb2D = &root.AddComponent<Rigidbody2D>();
        crate->boxColl2D = &root.AddComponent<BoxCollider2D>();
        // Offsets from the crate's centre. The first activation saves them, and a restored crate
        // must put its fragments back there.
        const Vec2 offsets[] = {{-0.25f, 0.25f}, {0.25f, 0.25f}, {0.0f, -0.25f}};
        for (Vec2 offset : offsets) {
            GameObject& fragment = scene->CreateObject("fragment", &root, false);
            fragment.SetLayer(PhysicsLayers::kDebris);
            fragment.GetTransform().SetLocalPosition(Vec3{offset, 0.0f});
            fragment.GetTransform().SetLocalRotation(10.0f);
            auto& part = fragment.AddComponent<ObstaclePart>();
            part.obstacle = crate;
            part.rb2D = &fragment.AddComponent<Rigidbody2D>();
            fragment.AddComponent<BoxCollider2D>().SetSize({0.4f, 0.4f});
            crate->obstacleParts.push_back(&part);
        }
        other = &scene->CreateObject("other");
        Place();
    }
    ~CrateFixture() { LevelController::obstacleWeightsCoef = 1.0f; }

    // Serves both the first placing and later reuse. The position is set before activation, and
    // the frame afterwards lets the crate run its start.
    void Place() {
        crate->GetTransform().SetPosition(Vec2{0.0f, 50.0f});
        crate->Object().SetActive(true);
        engine.Frames(1);
    }
    void Touch(int layer, float speed) {
        other->SetLayer(layer);
        Collision2D contact;
        contact.otherObject = other;
        // The factors 0.6 and 0.8 give a vector whose length is the speed: 5 becomes (3, -4). A
        // rule that looked at one component would see at most 0.8 of the speed and miss the case
        // just above the threshold.
        contact.relativeVelocity = {speed * 0.6f, -speed * 0.8f};
        crate->OnCollisionEnter2D(contact);
    }
    int ActiveFragments() const {
        int n = 0;
        for (ObstaclePart* part : crate->obstacleParts) n += part->Object().ActiveSelf() ? 1 : 0;
        return n;
    }
    // Whole, inactive, fragments hidden at their saved places: ready in its pool.
    void ExpectPooledAndWhole() const {
        EXPECT_FALSE(crate->Object().ActiveSelf());
        EXPECT_FALSE(crate->isDestroyed);
        EXPECT_EQ(crate->destroyedCratePartsCount, 0);
        EXPECT_TRUE(crate->spriteRenderer->Enabled());
        EXPECT_TRUE(crate->boxColl2D->Enabled());
        EXPECT_TRUE(crate->rb2D->IsDynamic());
        EXPECT_FLOAT_EQ(crate->GetTransform().Rotation(), 0.0f);
        EXPECT_EQ(ActiveFragments(), 0);
        for (size_t i = 0; i < crate->obstacleParts.size(); ++i) {
            const Transform& t = crate->obstacleParts[i]->GetTransform();
            EXPECT_NEAR(t.LocalPosition().x, crate->cratePartsPosition[i].x, 1e-4f);
            EXPECT_NEAR(t.LocalPosition().y, crate->cratePartsPosition[i].y, 1e-4f);
            // This reads the world rotation against a saved local one; the two agree because the
            // crate's own rotation was checked to be zero above.
            EXPECT_NEAR(t.Rotation(), crate->cratePartsRotation[i], 1e-3f);
        }
    }
};

TEST(Obstacle, FirstStartDrawsTheThresholdAndSetsTheMassFromTheWeights) {
    CrateFixture f;
    EXPECT_GE(f.crate->brakeForce, 3.0f);
    EXPECT_LE(f.crate->brakeForce, 7.0f);
    // The mass is the shared coefficient of 1.5 times the weight for id 3.
    EXPECT_NEAR(f.crate->rb2D->Mass(), 1.5f * GameData::GetCrateWeightCoef(3), 1e-4f);
    EXPECT_EQ(f.crate->cratePartsCount, 3);
    EXPECT_NEAR(f.crate->cratePartsPosition[2].y, -0.25f, 1e-5f);
    EXPECT_NEAR(f.crate->cratePartsRotation[0], 10.0f, 1e-4f);
}

TEST(Obstacle, ContactRules) {
    struct Case {
        const char* what;
        int layer;
        float speedOverThreshold;  // added to the crate's brakeForce; a negative total means walking pace 0.5
        bool broken, active;
    };
    // The first two cases pin a strict comparison: equal holds, 0.01 more breaks. The last two
    // show the layer overriding speed, as a smashing part breaks the crate at any pace and the
    // put-away zone removes it whole even at 20 over the threshold.
    const Case cases[] = {
        {"exactly the threshold", 0, 0.0f, false, true},
        {"just above the threshold", 0, 0.01f, true, true},
        {"smashing part at walking pace", PhysicsLayers::kSmashing, -100.0f, true, true},
        {"put-away zone at high speed", PhysicsLayers::kPutAway, 20.0f, false, false},
    };
    for (const Case& c : cases) {
        CrateFixture f;
        // An offset of -100 selects the fixed pace of 0.5, which is below even the lowest
        // threshold of 3.
        const float speed = c.speedOverThreshold < -50.0f ? 0.5f : f.crate->brakeForce + c.speedOverThreshold;
        f.Touch(c.layer, speed);
        EXPECT_EQ(f.crate->isDestroyed, c.broken) << c.what;
        EXPECT_EQ(f.crate->Object().ActiveSelf(), c.active) << c.what;
        EXPECT_EQ(f.ActiveFragments(), c.broken ? 3 : 0) << c.what;
    }
}

TEST(Obstacle, AHardKnockInTheWorldBreaksItAndAGentlePushDoesNot) {
    struct Case {
        float ramSpeed;  // units/s
        bool broken;
    };
    // Thresholds lie between 3 and 7, so 1 is too slow and 20 is fast enough whatever value was
    // drawn.
    for (const Case c : {Case{1.0f, false}, Case{20.0f, true}}) {
        CrateFixture f;
        // Without gravity on either body the crate stays at the height of the ram, which comes
        // straight at it from the left.
        f.crate->rb2D->SetGravityScale(0.0f);
        GameObject& ram = f.scene->CreateObject("ram");
        ram.GetTransform().SetPosition(Vec2{-2.0f, 50.0f});
        auto& body = ram.AddComponent<Rigidbody2D>();
        body.SetGravityScale(0.0f);
        ram.AddComponent<BoxCollider2D>();
        body.SetVelocity({c.ramSpeed, 0.0f});
        f.engine.Frames(90);
        EXPECT_EQ(f.crate->isDestroyed, c.broken) << c.ramSpeed;
    }
}

TEST(Obstacle, FragmentsFlyWithTheCratesVelocityThenVanishAndTheCrateIsWholeAgain) {
    // The crate at rest is the edge case: its fragments must get no speed, yet still spin.
    for (const Vec2 velocity : {Vec2{6.0f, 2.0f}, Vec2{0.0f, 0.0f}}) {
        CrateFixture f;
        f.crate->rb2D->SetVelocity(velocity);
        f.crate->Destroy();
        EXPECT_FALSE(f.crate->spriteRenderer->Enabled());
        EXPECT_FALSE(f.crate->boxColl2D->Enabled());
        EXPECT_FALSE(f.crate->rb2D->IsDynamic());
        for (ObstaclePart* part : f.crate->obstacleParts) {
            const Vec2 v = part->rb2D->Velocity();
            // The random factor is recovered from x and must then explain y too. With a factor of
            // 1.2, a crate at (6, 2) sends a fragment off at (7.2, 2.4), so the direction is kept.
            const float factor = velocity.x == 0.0f ? 0.0f : v.x / velocity.x;
            if (velocity.x != 0.0f) {
                EXPECT_GE(factor, 0.85f - 1e-3f);
                EXPECT_LE(factor, 1.8f + 1e-3f);
                EXPECT_NEAR(v.y, velocity.y * factor, 1e-3f);
            } else {
                EXPECT_FLOAT_EQ(v.Length(), 0.0f);
            }
            // The spin is drawn between 40 and 70 without regard to the crate's velocity.
            EXPECT_GE(part->rb2D->AngularVelocity(), 40.0f - 1e-3f);
            EXPECT_LE(part->rb2D->AngularVelocity(), 70.0f + 1e-3f);
            EXPECT_TRUE(part->removalTimerRunning);
        }
        // The waits of 2.9 and then 0.2 seconds straddle a fragment's life of three seconds. Until
        // it ends, the broken crate's object must stay active, because the fragments are its
        // children.
        f.engine.Seconds(2.9f);
        EXPECT_EQ(f.ActiveFragments(), 3);
        EXPECT_TRUE(f.crate->Object().ActiveSelf());
        f.engine.Seconds(0.2f);
        f.ExpectPooledAndWhole();
    }
}

TEST(Obstacle, FragmentsLeavingTheViewOrTakenAwayAreCountedOnceEach) {
    CrateFixture f;
    f.crate->Destroy();
    ObstaclePart& first = *f.crate->obstacleParts[0];
    first.OnBecameInvisible();
    first.OnBecameInvisible();  // already gone: not counted again
    EXPECT_EQ(f.crate->destroyedCratePartsCount, 1);
    // Deactivating the fragment directly is counted just like leaving the view, so the count does
    // not depend on who removed it.
    f.crate->obstacleParts[1]->Object().SetActive(false);  // the collector behind the car
    EXPECT_EQ(f.crate->destroyedCratePartsCount, 2);
    EXPECT_TRUE(f.crate->Object().ActiveSelf());
    // The third of three completes the count, so the crate is restored within this call, without
    // waiting for a frame, and the count returns to 0.
    f.crate->obstacleParts[2]->OnBecameInvisible();
    f.ExpectPooledAndWhole();
    // Its timers ended with it: nothing is counted later.
    f.engine.Seconds(3.5f);
    EXPECT_EQ(f.crate->destroyedCratePartsCount, 0);
}

TEST(Obstacle, AReusedCrateKeepsItsThresholdAndObeysEveryRuleAgain) {
    CrateFixture f;
    // Unlike the position and the fragments, the threshold is drawn once and must survive being
    // pooled.
    const float threshold = f.crate->brakeForce;
    f.Touch(PhysicsLayers::kSmashing, 0.5f);
    f.engine.Seconds(3.2f);
    f.ExpectPooledAndWhole();
    f.Place();
    EXPECT_FLOAT_EQ(f.crate->brakeForce, threshold);
    f.Touch(0, threshold);
    EXPECT_FALSE(f.crate->isDestroyed);
    // Being put away while whole leaves no broken state behind, so the next placing starts from an
    // intact crate that can still break.
    f.Touch(PhysicsLayers::kPutAway, 30.0f);
    EXPECT_FALSE(f.crate->Object().ActiveSelf());
    EXPECT_FALSE(f.crate->isDestroyed);
    f.Place();
    f.Touch(0, threshold + 0.01f);
    EXPECT_TRUE(f.crate->isDestroyed);
}

}  // namespace
}  // namespace hh
