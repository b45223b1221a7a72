/*
 * Sets off a barrel by hand-made contacts or direct calls and checks the trigger rule, the push on
 * nearby bodies, the zombie callback and the slow motion. BarrelFixture wires a barrel and a
 * LevelController whose car supplies the armour that scales the car's push. Contacts made by Touch
 * go straight to OnCollisionEnter2D, while pushes on real bodies need an engine step before their
 * velocities can be read. The zombie callback and the time scale are static state, so the
 * fixture's destructor resets them for the next test.
 */
#include "world/hazards/Explosion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/PhysicsLayers.h"
#include "flow/LevelController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/scene/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Time.h"
#include "support/EngineHarness.h"
#include "vehicle/CarController.h"

namespace hh {
namespace {

// A barrel at (0, 50) without gravity around it, and a run controller whose car has the given armour.
struct BarrelFixture {
    test::EngineHarness engine;
    Scene* scene = nullptr;
    Explosion* barrel = nullptr;
    GameObject* other = nullptr;

    explicit BarrelFixture(float armor = 0.2f) {
        // A fixed seed makes the drawn threshold, force, radius and uplift the same from run to
        // run.
        Random::Seed(5);
        scene = &engine.EmptyScene();
        GameObject& start = scene->CreateObject("start");
        // Created inactive so that the positions and the car controller can be filled in around
        // its activation; the start and finish transforms must be set before SetActive(true).
        GameObject& levelObject = scene->CreateObject("level", nullptr, false);
        auto& level = levelObject.AddComponent<LevelController>();
        level.startPosition = level.finishPosition = &start.GetTransform();
        levelObject.SetActive(true);
        GameObject& carData = scene->CreateObject("carData", nullptr, false);  // never driven: only its armour
        level.carController = &carData.AddComponent<CarController>();
        level.carController->armor = armor;

        // The barrel too stays inactive until its renderer, body, collider and particles are
        // assigned.
        GameObject& root = scene->CreateObject("barrel", nullptr, false);
        root.SetLayer(PhysicsLayers::kObstacles);
        root.GetTransform().SetPosition(Vec2{0.0f, 50.0f});
        barrel = &root.AddComponent<Explosion>();
        barrel->barrelsRenderer = &root.AddComponent<SpriteRenderer>(nullptr);
        barrel->rigidBody = &root.AddComponent<Rigidbody2D>();
        barrel->rigidBody->SetGravityScale(0.0f);
        barrel->collider = &root.AddComponent<BoxCollider2D>();
        GameObject& burst = scene->CreateObject("burst", &root);
        // A one-second burst that does not start by itself, so a playing system after a touch
        // proves that the explosion started it.
        ParticleSystem::Settings settings;
        settings.duration = 1.0f;
        settings.looping = false;
        settings.playOnAwake = false;
        barrel->explosionParticles = &burst.AddComponent<ParticleSystem>(settings);
        root.SetActive(true);
        other = &scene->CreateObject("other");
    }
    ~BarrelFixture() {
        // The zombie test stores a lambda here that captures a local vector by reference, which
        // would dangle once that test has returned.
        Explosion::hitZombie = nullptr;
        Time::SetTimeScale(1.0f);
    }
    Rigidbody2D& Body(int layer, Vec2 position) {
        GameObject& object = scene->CreateObject("body");
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        auto& body = object.AddComponent<Rigidbody2D>();
        body.SetGravityScale(0.0f);
        // The mass divides the force in the expected speed of the uplift test, so changing it
        // changes that result.
        body.SetMass(2.0f);
        object.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
        return body;
    }
    void Touch(int layer, float speed) {
        other->SetLayer(layer);
        Collision2D contact;
        contact.otherObject = other;
        // The velocity has a single component, so its length equals the given speed as long as
        // that is not negative.
        contact.relativeVelocity = {0.0f, speed};
        barrel->OnCollisionEnter2D(contact);
    }
};

TEST(Explosion, GoesOffAboveItsThresholdOrOnASmashingTouchOnlyOncePerPlacing) {
    struct Case {
        int layer;
        float speedOverThreshold;
        bool explodes;
    };
    // A speed exactly at the threshold must not set the barrel off, but 0.01 more must. With a
    // threshold between 4 and 7, the offset of -3.9 gives a speed of 0.1 to 3.1, too slow by
    // itself, so the third case explodes because of its layer.
    for (const Case c : {Case{0, 0.0f, false}, Case{0, 0.01f, true}, Case{PhysicsLayers::kSmashing, -3.9f, true}}) {
        BarrelFixture f;
        const float threshold = f.barrel->explosionImpuls;
        EXPECT_GE(threshold, 4.0f);
        EXPECT_LE(threshold, 7.0f);
        f.Touch(c.layer, threshold + c.speedOverThreshold);
        // The flag means "still armed": true before the explosion and false after it. The
        // collider, the simulation and the sprite follow the same state.
        EXPECT_EQ(f.barrel->doExplosion, !c.explodes) << c.layer << " " << c.speedOverThreshold;
        EXPECT_EQ(f.barrel->collider->Enabled(), !c.explodes);
        EXPECT_EQ(f.barrel->rigidBody->Simulated(), !c.explodes);
        EXPECT_EQ(f.barrel->barrelsRenderer->Enabled(), !c.explodes);
        if (!c.explodes) continue;
        EXPECT_TRUE(f.barrel->explosionParticles->IsPlaying());
        EXPECT_GE(f.barrel->force, 1000.0f);
        EXPECT_LT(f.barrel->force, 1200.0f);
        // The force is a whole number, so together with the bounds above it lies between 1000 and
        // 1199.
        EXPECT_EQ(f.barrel->force, std::floor(f.barrel->force));
        EXPECT_GE(f.barrel->radius, 8.0f);
        EXPECT_LE(f.barrel->radius, 15.0f);
        EXPECT_GE(f.barrel->upliftModifer, 0.5f);
        EXPECT_LE(f.barrel->upliftModifer, 0.75f);
        const float force = f.barrel->force;
        f.Touch(PhysicsLayers::kSmashing, 50.0f);
        EXPECT_EQ(f.barrel->force, force) << "a second blow does nothing";
        // Put away when the burst has run its course (1 s of game time, longer in a slow motion), armed
        // again when placed again.
        f.engine.Seconds(0.9f);
        EXPECT_TRUE(f.barrel->Object().ActiveSelf());
        f.engine.Seconds(Time::TimeScale() < 1.0f ? 2.0f : 0.2f);
        EXPECT_FALSE(f.barrel->Object().ActiveSelf());
        f.barrel->Object().SetActive(true);
        EXPECT_TRUE(f.barrel->doExplosion);
        EXPECT_TRUE(f.barrel->collider->Enabled());
        EXPECT_TRUE(f.barrel->rigidBody->Simulated());
        EXPECT_TRUE(f.barrel->barrelsRenderer->Enabled());
        // Activating the barrel again draws a new threshold, so a value remembered from the
        // previous placing no longer applies.
        EXPECT_NE(f.barrel->explosionImpuls, threshold);
    }
}

TEST(Explosion, TheCarGetsItsArmoursShareOfThePushACrateGets) {
    BarrelFixture f(0.2f);
    // Crate and car stand 3 units either side of the barrel, inside even the smallest radius of 8,
    // and differ in layer. The third body, at 40 units, is outside even the largest radius of 15.
    Rigidbody2D& crate = f.Body(PhysicsLayers::kObstacles, {-3.0f, 50.0f});
    Rigidbody2D& car = f.Body(PhysicsLayers::kCar, {3.0f, 50.0f});
    Rigidbody2D& beyond = f.Body(PhysicsLayers::kObstacles, {40.0f, 50.0f});
    f.engine.Frames(1);
    f.barrel->InitExplosion();
    // The spin is readable straight after the call, and its number equals the force, scaled by the
    // armour for the car. The linear velocities are read after the next frame, once the force has
    // been applied over a step.
    EXPECT_NEAR(crate.AngularVelocity(), f.barrel->force, 1e-2f);
    EXPECT_NEAR(car.AngularVelocity(), 0.2f * f.barrel->force, 1e-2f);
    f.engine.Frames(1);
    const Vec2 crateV = crate.Velocity(), carV = car.Velocity();
    EXPECT_LT(crateV.x, 0.0f);
    EXPECT_GT(carV.x, 0.0f);
    EXPECT_GT(crateV.y, 0.0f) << "the uplift";
    // The sign flips because the two stand on opposite sides. A crate leaving at (-10, 2) would
    // mean a car at (2, 0.4) with an armour value of 0.2.
    EXPECT_NEAR(carV.x, -0.2f * crateV.x, 1e-3f);
    EXPECT_NEAR(carV.y, 0.2f * crateV.y, 1e-3f);
    EXPECT_FLOAT_EQ(beyond.Velocity().Length(), 0.0f) << "out of reach";
}

TEST(Explosion, ABodyOnTheBarrelGetsOnlyTheUplift) {
    BarrelFixture f;
    // The body sits exactly on the barrel's centre, so there is no direction to push it in; the
    // result must be a finite upward push and no spin.
    Rigidbody2D& body = f.Body(PhysicsLayers::kObstacles, {0.0f, 50.0f});
    body.SetVelocity({0.0f, 0.0f});
    f.barrel->upliftModifer = 0.6f;
    f.barrel->AddExplosionForce(body, 1000.0f, 10.0f, 0.6f);
    EXPECT_FLOAT_EQ(body.AngularVelocity(), 0.0f);
    f.barrel->Object().SetActive(false);  // out of the way of the step
    f.engine.Frames(1);
    EXPECT_NEAR(body.Velocity().x, 0.0f, 1e-4f);
    // Force mode: velocity change = F / m × step.
    EXPECT_NEAR(body.Velocity().y, 1000.0f * (1.0f - 0.06f) / 2.0f * Time::FixedDeltaTime(), 1e-2f);
}

TEST(Explosion, ZombiesInReachAreHitHarderTheFartherTheyStand) {
    BarrelFixture f;
    std::vector<std::pair<std::string, Vec2>> hits;
    // The callback stands in for real zombies: it records the name and the force of each hit, so
    // the bodies need no zombie component.
    Explosion::hitZombie = [&](GameObject& object, Vec2 force) {
        hits.emplace_back(object.Name(), force);
        return true;
    };
    f.Body(PhysicsLayers::kZombies, {3.0f, 50.0f}).Object().SetName("near");
    f.Body(PhysicsLayers::kZombies, {0.0f, 44.0f}).Object().SetName("far");
    f.engine.Frames(1);
    f.barrel->InitExplosion();
    ASSERT_EQ(hits.size(), 2u);
    for (const auto& [name, force] : hits) {
        // The expected force is the offset from the barrel times the explosion force. At a force
        // of 1000 the near one gets (3000, 0) and the far one (0, -6000), so the push grows with
        // distance.
        const Vec2 expected = name == "near" ? Vec2{3.0f * f.barrel->force, 0.0f} : Vec2{0.0f, -6.0f * f.barrel->force};
        EXPECT_NEAR(force.x, expected.x, 0.5f) << name;
        EXPECT_NEAR(force.y, expected.y, 0.5f) << name;
    }
}

TEST(Explosion, AboutThreeInTenSlowTheGameDownForOneAndAHalfSeconds) {
    Random::Seed(99);
    int slow = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) slow += Explosion::DrawSlowMotion() ? 1 : 0;
    // With 4000 draws at a chance of 0.3 the standard deviation is about 0.007, so the tolerance
    // of 0.03 leaves roughly four deviations.
    EXPECT_NEAR(static_cast<float>(slow) / kDraws, 0.3f, 0.03f);

    BarrelFixture f;
    f.barrel->SlowMotionEffect();
    // The checks fall 0.6, 1.1 and 1.4 seconds after the start: fully slowed, on the way back up,
    // and at normal speed again. The middle one shows that the scale returns gradually rather than
    // in one jump.
    f.engine.Seconds(0.6f);
    EXPECT_NEAR(Time::TimeScale(), Explosion::kTuning.slowPitch, 1e-3f);
    f.engine.Seconds(0.5f);
    EXPECT_GT(Time::TimeScale(), Explosion::kTuning.slowPitch);
    EXPECT_LT(Time::TimeScale(), 1.0f);
    f.engine.Seconds(0.3f);
    EXPECT_NEAR(Time::TimeScale(), 1.0f, 1e-3f);
}

}  // namespace
}  // namespace hh
