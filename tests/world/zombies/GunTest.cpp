/*
 * Fires a hand-wired Gun at a row of zombies by passing their colliders to Shoot, and checks that
 * bullets, trigger, deaths and score stay in step. The gun's trigger and flash pointers are set to
 * components on child objects before the first shot. Each shot kills through the zombie's ragdoll
 * and raises the shared hit count.
 */
#include <gtest/gtest.h>

#include "content/ZombieBuilder.h"
#include "flow/LevelController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/anim/Ragdoll.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineHarness.h"
#include "vehicle/Gun.h"
#include "world/zombies/Zombie.h"

namespace hh {
namespace {

TEST(Gun, EachZombieCostsABulletUntilTheMagazineIsEmpty) {
    test::EngineHarness engine;
    Scene& scene = engine.EmptyScene();
    LevelController::zombiesHit = 0;
    GameObject& gunObject = scene.CreateObject("gun");
    auto& gun = gunObject.AddComponent<Gun>();
    GameObject& area = scene.CreateObject("gunTrigger", &gunObject);
    gun.gunTrigger = &area.AddComponent<BoxCollider2D>();
    GameObject& flash = scene.CreateObject("muzzleFlash", &gunObject);
    gun.muzzleFlash = &flash.AddComponent<SpriteRenderer>();
    gun.bullets = 6;

    std::vector<Zombie*> zombies;
    for (int i = 0; i < 8; ++i) {
        TiledMap::Object place;
        place.type = "SmallZombie";
        place.position = {10.0f + 3.0f * i, 0};
        zombies.push_back(ZombieBuilder::Build(scene, place));
    }
    engine.Frames(1);
    // Seven shots from six bullets: the sixth reaches 0 and disables the trigger, and the seventh
    // still kills and leaves -1.
    const int left[] = {5, 4, 3, 2, 1, 0, -1};
    for (int i = 0; i < 7; ++i) {
        gun.Shoot(*zombies[i]->colliders[0]);
        EXPECT_EQ(gun.bullets, left[i]);
        EXPECT_EQ(gun.gunTrigger->Enabled(), left[i] > 0) << i;
        EXPECT_TRUE(zombies[i]->ragdollApplied) << "a late entry is still hit: " << i;
    }
    EXPECT_FALSE(flash.ActiveSelf());
    EXPECT_EQ(LevelController::zombiesHit, 7);
    engine.Frames(1);
    // Pushed along the gun's forward axis.
    EXPECT_GT(zombies[0]->skeletonRagdoll->RootRigidbody()->Velocity().x, 1.0f);
    // The eighth zombie was never passed to Shoot, so it must still stand.
    EXPECT_FALSE(zombies[7]->ragdollApplied);
}

}  // namespace
}  // namespace hh
