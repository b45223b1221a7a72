/*
 * Builds ground zombies through ZombieBuilder on a flat road and checks, over real engine frames,
 * which movement and mass they get, how they walk and when they die. Road lays the ground and
 * makes the zombie, and each table case has a Road of its own, so no body carries over to the next
 * case. The tests report visibility by hand: until OnBecameVisible is called the body is not
 * simulated, and frames run before that leave the zombie at its starting place.
 */
#include <gtest/gtest.h>

#include "content/ZombieBuilder.h"
#include "flow/LevelController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EngineHarness.h"
#include "world/zombies/GroundZombie.h"

namespace hh {
namespace {

struct Road {
    test::EngineHarness engine;
    Scene& scene = engine.EmptyScene();

    Road() {
        // This is static, so a value set by an earlier test in the same process would otherwise
        // carry over.
        LevelController::obstacleWeightsCoef = 1.0f;
        GameObject& ground = scene.CreateObject("ground");
        // The box is 1 high and centred on its object, so a centre at -0.5 puts the surface at y =
        // 0, the height at which Make places zombies.
        ground.GetTransform().SetPosition(Vec2{0, -0.5f});
        ground.AddComponent<BoxCollider2D>().SetSize({400, 1});
    }
    GroundZombie& Make(const std::string& type, const std::string& animation, float speed = 1.0f) {
        TiledMap::Object place;
        place.type = type;
        place.position = {5, 0};
        // Map properties are text, so a speed of 1.5 goes in as "1.500000". Walk and run get the
        // same value, which lets a test expect one speed whichever movement the animation picks.
        place.properties = {{"animation", animation},
                            {"walkSpeed", std::to_string(speed)},
                            {"runSpeed", std::to_string(speed)}};
        // The cast is unchecked, so type must name a kind that Build makes as a GroundZombie.
        auto* z = static_cast<GroundZombie*>(ZombieBuilder::Build(scene, place));
        engine.Frames(1);
        return *z;
    }
};

TEST(GroundZombie, TheStartingAnimationPicksTheMovementAndTheMass) {
    using M = GroundZombie::Move;
    struct Case {
        const char* type;
        const char* animation;
        M move;
        float mass;
    };
    // Names are matched by exact case and per type: "idle" gives a SmallZombie Idle but "Idle"
    // gives None, and "walk" means SteppedWalk, Walk or None depending on the type.
    const Case cases[] = {
        {"SmallZombie", "Run", M::Run, 2},       {"SmallZombie", "walk", M::SteppedWalk, 2},
        {"SmallZombie", "idle", M::Idle, 2},     {"SmallZombie", "Idle", M::None, 2},
        {"BigZombie", "run2", M::Run, 5},        {"BigZombie", "walk", M::Walk, 5},
        {"BigZombie", "idle", M::Idle, 5},       {"RunningZombie", "run", M::Run, 20},
        {"RunningZombie", "Stand", M::Idle, 20}, {"RunningZombie", "walk", M::None, 20},
    };
    for (const Case& c : cases) {
        Road road;
        GroundZombie& z = road.Make(c.type, c.animation);
        EXPECT_EQ(z.Movement(), c.move) << c.type << " " << c.animation;
        EXPECT_NEAR(z._rigidbody2D->Mass(), c.mass, 1e-3f) << c.type;
        EXPECT_FALSE(z._rigidbody2D->Simulated()) << "asleep until seen";
    }
}

TEST(GroundZombie, WalksTowardTheCarOnceSeen) {
    struct Case {
        const char* type;
        const char* animation;
        float speed;
    };
    const Case cases[] = {{"SmallZombie", "walk", 1.0f},
                          {"SmallZombie", "Run", 3.0f},
                          {"BigZombie", "walk", 1.5f},
                          {"RunningZombie", "run", 4.0f}};
    for (const Case& c : cases) {
        Road road;
        GroundZombie& z = road.Make(c.type, c.animation, c.speed);
        // Half a second of frames before the zombie is seen shows that it holds its place because
        // it is asleep, not because too little time has passed.
        road.engine.Seconds(0.5f);
        EXPECT_NEAR(z.GetTransform().Position().x, 5.0f, 1e-3f) << "asleep: " << c.type;
        z.OnBecameVisible();
        road.engine.Seconds(1.0f);
        EXPECT_TRUE(z._rigidbody2D->Simulated());
        // Pressed toward the target speed every frame; the road's friction takes a part of it in each step.
        EXPECT_LT(z._rigidbody2D->Velocity().x, -0.5f * c.speed) << c.type << " " << c.animation;
        // Walking goes toward negative x. For speed 3 the velocity must lie between -3.15 and
        // -1.5, and the zombie must have passed x = 4.1 after the second.
        EXPECT_GT(z._rigidbody2D->Velocity().x, -1.05f * c.speed) << c.type << " " << c.animation;
        EXPECT_LT(z.GetTransform().Position().x, 5.0f - c.speed * 0.3f) << c.type;
        EXPECT_FALSE(z.ragdollApplied) << c.type << " stays on its feet";
    }
}

TEST(GroundZombie, SteppedWalkStandsBetweenFootEvents) {
    Road road;
    GroundZombie& z = road.Make("SmallZombie", "walk");
    z.OnBecameVisible();
    road.engine.Seconds(0.5f);
    z.canMove = false;
    // The push of -3 must be gone after a single frame, so the zombie has to cancel its speed
    // itself while canMove is false; slowing down gradually would fail.
    z._rigidbody2D->SetVelocity({-3, 0});
    road.engine.Frames(1);
    EXPECT_NEAR(z._rigidbody2D->Velocity().x, 0.0f, 0.05f);
}

TEST(GroundZombie, TippingOverToTheLeftKillsUnpaid) {
    struct Case {
        float rotation;
        bool dies;
    };
    // Degrees count counter-clockwise, so these lean left. The lower limit lies between 59 and 61,
    // while 100 itself is already outside; 300 is a 60 degree lean to the right and is survived.
    const Case cases[] = {{59, false}, {61, true}, {99, true}, {100, false}, {300, false}};
    for (const Case& c : cases) {
        Road road;
        LevelController::zombiesHit = 0;
        GroundZombie& z = road.Make("SmallZombie", "Run");
        z.OnBecameVisible();
        z._rigidbody2D->SetRotation(c.rotation);
        // Some angles are a degree from a limit, so physics must not turn the body before the
        // zombie has looked at its rotation.
        z._rigidbody2D->SetFreezeRotation(true);
        road.engine.Frames(1);
        EXPECT_EQ(z.ragdollApplied, c.dies) << c.rotation;
        EXPECT_EQ(LevelController::zombiesHit, 0);
    }
}

TEST(GroundZombie, PutAwayWhenItLeavesTheViewDead) {
    Road road;
    GroundZombie& alive = road.Make("BigZombie", "walk");
    alive.OnBecameVisible();
    alive.OnBecameInvisible();
    EXPECT_TRUE(alive.Object().ActiveSelf());
    GroundZombie& dead = road.Make("SmallZombie", "walk");
    dead.OnBecameVisible();
    // The death has to come before the zombie leaves the view: the living one above went through
    // the same two visibility calls and stayed active.
    dead.HitZombie();
    dead.OnBecameInvisible();
    EXPECT_FALSE(dead.Object().ActiveSelf());
}

}  // namespace
}  // namespace hh
