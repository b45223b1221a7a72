/*
 * Checks what kills a zombie, what the death pays and where the body is thrown, along with the
 * choice of skins by weight. ZombieScene resets the static counters, builds zombies on a ground
 * box and can hand them made-up contacts. HitZombie and deadly contacts raise the hit and coin
 * counters, while KillZombie and geysers kill without touching them. The first death settles the
 * matter: later hits of either sort pay nothing. Throws are read from the ragdoll's root body
 * after at least one frame.
 */
#include <gtest/gtest.h>

#include <array>

#include "content/ZombieBuilder.h"
#include "core/PhysicsLayers.h"
#include "flow/LevelController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/scene/GameObject.h"
#include "platform/anim/Ragdoll.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/anim/SkeletonRenderer.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"
#include "world/hazards/Explosion.h"
#include "world/zombies/GeyserZombieKill.h"
#include "world/zombies/GroundZombie.h"

namespace hh {
namespace {

struct ZombieScene {
    test::EngineHarness engine;
    Scene& scene = engine.EmptyScene();

    ZombieScene() {
        // The counters are static and outlive a scene, so each new scene must start them from zero
        // for the exact totals below to hold.
        LevelController::zombiesHit = 0;
        LevelController::zombieCoins = 0;
        LevelController::obstacleWeightsCoef = 1.0f;
        GameObject& ground = scene.CreateObject("ground");
        ground.SetLayer(PhysicsLayers::kGround);
        ground.GetTransform().SetPosition(Vec2{0, -0.5f});
        ground.AddComponent<BoxCollider2D>().SetSize({200, 1});
    }
    GroundZombie& Make(const std::string& type, const std::string& animation = "walk", Vec2 at = {5, 0}) {
        TiledMap::Object place;
        place.type = type;
        place.position = at;
        place.properties["animation"] = animation;
        auto* z = static_cast<GroundZombie*>(ZombieBuilder::Build(scene, place));
        engine.Frames(1);
        return *z;
    }
    // A collider on the given layer touching the zombie, as the physics step reports it.
    void Touch(GroundZombie& z, int layer, float parentTurn = 0.0f) {
        GameObject& parent = scene.CreateObject("part parent");
        parent.GetTransform().SetRotation(parentTurn);
        // The toucher is a child, so parentTurn reaches it through its parent. Smashing contacts
        // take their throw direction from that turn.
        GameObject& o = scene.CreateObject("toucher", &parent);
        o.SetLayer(layer);
        auto& box = o.AddComponent<BoxCollider2D>();
        Collision2D c;
        c.ownCollider = z.colliders[0];
        c.ownRigidbody = z._rigidbody2D;
        c.otherCollider = &box;
        c.otherObject = &o;
        c.contactCount = 1;
        // The handler is called directly, so the outcome does not depend on the bodies really
        // meeting in a physics step.
        z.OnCollisionEnter2D(c);
    }
};

TEST(Zombie, ContactsThatKillPayTheKindOnce) {
    struct Case {
        const char* type;
        int layer;
        bool kills;
        int coins;
    };
    const Case cases[] = {
        {"SmallZombie", PhysicsLayers::kCar, true, 1},      {"BigZombie", PhysicsLayers::kCar, true, 3},
        {"RunningZombie", PhysicsLayers::kCar, true, 5},    {"SmallZombie", PhysicsLayers::kSmashing, true, 1},
        {"SmallZombie", PhysicsLayers::kGround, false, 0},  {"SmallZombie", PhysicsLayers::kObstacles, false, 0},
        {"SmallZombie", PhysicsLayers::kZombies, false, 0},
    };
    for (const Case& c : cases) {
        ZombieScene s;
        GroundZombie& z = s.Make(c.type);
        z.OnBecameVisible();
        s.Touch(z, c.layer);
        // The repeated contact checks that a death is paid once: a BigZombie hit by the car must
        // leave 3 coins, not 6.
        s.Touch(z, c.layer);
        EXPECT_EQ(z.ragdollApplied, c.kills) << c.type << " on layer " << c.layer;
        EXPECT_EQ(LevelController::zombiesHit, c.kills ? 1 : 0) << c.type << " " << c.layer;
        EXPECT_EQ(LevelController::zombieCoins, c.coins) << c.type << " " << c.layer;
        if (c.kills) {
            // On death the ragdoll takes over, so the zombie's own body leaves the simulation and
            // its first collider is switched off.
            EXPECT_FALSE(z._rigidbody2D->Simulated());
            EXPECT_FALSE(z.colliders[0]->Enabled());
            EXPECT_TRUE(z.skeletonRagdoll->IsApplied());
        }
    }
}

TEST(Zombie, SmashingPartsThrowAlongTheirParentsUp) {
    ZombieScene s;
    GroundZombie& z = s.Make("SmallZombie");
    z.OnBecameVisible();
    s.Touch(z, PhysicsLayers::kSmashing, 90.0f);  // the parent's right axis points up: thrown to the left
    s.engine.Frames(1);
    Rigidbody2D* root = z.skeletonRagdoll->RootRigidbody();
    ASSERT_NE(root, nullptr);
    EXPECT_LT(root->Velocity().x, -1.0f);
    // A quarter turn takes the up axis from (0, 1) to (-1, 0), so the throw is mainly sideways.
    // Some vertical speed is allowed, since gravity also acts during the frame.
    EXPECT_LT(std::fabs(root->Velocity().y), std::fabs(root->Velocity().x));
}

TEST(Zombie, UnpaidDeathsAndLaterHitsPayNothing) {
    ZombieScene s;
    GroundZombie& z = s.Make("SmallZombie");
    z.OnBecameVisible();
    // The unpaid death must come first. The three paying routes after it, a hit without force, a
    // hit with force and a car contact, then all find the zombie dead.
    z.KillZombie({0, 10000});
    z.HitZombie();
    z.HitZombie({100, 0});
    s.Touch(z, PhysicsLayers::kCar);
    EXPECT_TRUE(z.ragdollApplied);
    EXPECT_EQ(LevelController::zombiesHit, 0);
    EXPECT_EQ(LevelController::zombieCoins, 0);
    s.engine.Frames(2);
    EXPECT_GT(z.skeletonRagdoll->RootRigidbody()->Velocity().y, 0.0f);  // thrown up
}

TEST(Zombie, BonusLevelZombiesDieOnlyAboveTheKillSpeed) {
    struct Case {
        float speed;
        bool kills;
    };
    // The limit is strict: a speed of exactly 1 is survived and 1.01 kills.
    for (const Case& c : {Case{1.0f, false}, Case{1.01f, true}}) {
        ZombieScene s;
        GroundZombie& z = s.Make("SmallZombie");
        z.isInBonusLevel = true;
        z.OnBecameVisible();
        Collision2D hit;
        hit.ownCollider = z.colliders[0];
        // The other side of the contact is not filled in, so on a bonus level the decision must
        // come from the relative speed without looking at what was touched.
        hit.relativeVelocity = {c.speed, 0};
        z.OnCollisionEnter2D(hit);
        EXPECT_EQ(z.ragdollApplied, c.kills) << c.speed;
    }
}

TEST(Zombie, SkinWeightsPickInProportion) {
    ZombieScene s;
    GroundZombie& z = s.Make("SmallZombie");
    z.setRandomSkin = true;
    const auto& skins = z.skeletonAnimation->GetSkeleton().Data().Skins();
    ASSERT_GE(skins.size(), 3u);
    // A fixed seed makes the draws repeat from run to run, so the counts below cannot pass one
    // time and fail the next.
    Random::Seed(11);
    // The list may be shorter than the skins. With 0 and 5 every draw lands on index 1, and skins
    // past the end of the list are not picked.
    z.skinWeights = {0, 5};
    for (int i = 0; i < 20; ++i) {
        z.SetRandomSkin();
        EXPECT_EQ(z.skeletonAnimation->GetSkeleton().Skin(), skins[1]);
    }
    z.skinWeights = {1, 1, 1};
    std::array<int, 3> seen{};
    for (int i = 0; i < 3000; ++i) {
        z.SetRandomSkin();
        // Each comparison adds 1 or 0, so seen[k] counts the draws that gave skin k.
        for (size_t k = 0; k < 3; ++k) seen[k] += z.skeletonAnimation->GetSkeleton().Skin() == skins[k];
    }
    // Equal weights share 3000 draws as 1000 each. The standard deviation is about 26, so a margin
    // of 100 leaves room for chance but still shows a skewed pick.
    for (int n : seen) EXPECT_NEAR(n, 1000, 100);
}

TEST(Zombie, GeysersThrowUpUnpaidAndBarrelsPay) {
    ZombieScene s;
    GroundZombie& thrown = s.Make("SmallZombie");
    GroundZombie& blown = s.Make("BigZombie", "walk", {9, 0});
    thrown.OnBecameVisible();
    blown.OnBecameVisible();
    GameObject& jet = s.scene.CreateObject("jet");
    auto& kill = jet.AddComponent<GeyserZombieKill>();
    GameObject& crate = s.scene.CreateObject("crate");
    crate.SetLayer(PhysicsLayers::kObstacles);
    // Something that is not a zombie enters the jet first, and the trigger must pass over it and
    // still work for the zombie that follows.
    kill.OnTriggerEnter2D(crate.AddComponent<BoxCollider2D>());
    kill.OnTriggerEnter2D(*thrown.colliders[0]);
    EXPECT_TRUE(thrown.ragdollApplied);

    // This fills the static Explosion::hitZombie callback, through which an explosion reaches
    // zombies.
    ZombieBuilder::ConnectHazards();
    ASSERT_TRUE(Explosion::hitZombie);
    EXPECT_FALSE(Explosion::hitZombie(crate, {0, 100}));
    EXPECT_TRUE(Explosion::hitZombie(blown.Object(), {100, 100}));
    // The callback returns true for a zombie that is already dead, so the result tells whether the
    // object is a zombie, not whether this blast killed it.
    EXPECT_TRUE(Explosion::hitZombie(thrown.Object(), {100, 100}));
    EXPECT_EQ(LevelController::zombiesHit, 1);
    // Only the BigZombie's 3 coins count. The other was killed unpaid by the geyser, so the later
    // blast adds neither a hit nor a coin for it.
    EXPECT_EQ(LevelController::zombieCoins, 3);
    s.engine.Frames(2);
    EXPECT_GT(thrown.skeletonRagdoll->RootRigidbody()->Velocity().y, 1.0f);
    // The callback is static and would stay set for tests that run later in the same process.
    Explosion::hitZombie = nullptr;
}

TEST(ZombieBuilder, SkinWeightsFromTheMap) {
    struct Case {
        const char* text;
        std::vector<int> weights;
        bool logged;
    };
    // There are 3 skins. A shorter list such as "0,2" is kept as it is, but weights that sum to
    // zero, are negative, are not numbers or outnumber the skins are logged and replaced by equal
    // ones.
    const Case cases[] = {
        {"", {1, 1, 1}, false},   {"3,1,1", {3, 1, 1}, false},  {"0,2", {0, 2}, false},    {"0,0,0", {1, 1, 1}, true},
        {"1,x", {1, 1, 1}, true}, {"1,1,1,1", {1, 1, 1}, true}, {"-1,2", {1, 1, 1}, true},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps a message from an earlier one from counting here.
        test::LogCapture log;
        EXPECT_EQ(ZombieBuilder::ParseSkinWeights(c.text, 3, "zombie 4"), c.weights) << c.text;
        EXPECT_EQ(log.Text().find("zombie 4: skinWeights") != std::string::npos, c.logged) << c.text;
    }
}

}  // namespace
}  // namespace hh
