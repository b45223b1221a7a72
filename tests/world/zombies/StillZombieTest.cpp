/*
 * Builds hanging and boss zombies from map objects with ZombieBuilder::BuildAll and checks how
 * they are linked, hit and paid for. Stage first resets the static counters, then BuildAll makes
 * the components and joins a trigger to its zombie by map id, and the tests look them up by type.
 * Hits without a force stand for the car, hits with one for a shot.
 */
#include <gtest/gtest.h>

#include "content/ZombieBuilder.h"
#include "core/PhysicsLayers.h"
#include "flow/LevelController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/anim/SkeletonRenderer.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"
#include "world/zombies/BossZombie.h"
#include "world/zombies/HangingZombie.h"

namespace hh {
namespace {

TiledMap::Object Place(int id, const std::string& type, Vec2 at, TiledMap::Properties props = {}) {
    TiledMap::Object o;
    o.id = id;
    o.type = type;
    o.position = at;
    o.size = {2, 8};
    o.properties = std::move(props);
    return o;
}

struct Stage {
    test::EngineHarness engine;
    Scene& scene = engine.EmptyScene();
    Stage() {
        LevelController::zombiesHit = 0;
        LevelController::zombieCoins = 0;
        // The masses expected below, 6 and 45, are checked with the coefficient at 1.5.
        LevelController::obstacleWeightsCoef = 1.5f;
    }
    template <class T>
    T* Find() {
        // Gives null when the scene has no such component, which the test for the left-out trigger
        // relies on.
        return scene.FindObjectOfType<T>();
    }
};

TEST(HangingZombie, HangsFromItsGripUntilTheCarDropsItUnpaid) {
    struct Case {
        const char* name;
        bool shotFirst;
        int coins;
    };
    for (const Case& c : {Case{"dropped", false, 0}, Case{"shot first", true, 1}}) {
        Stage s;
        // The link is the zombie's map id written as text: "4" here matches the id 4 given to the
        // first object.
        ZombieBuilder::BuildAll(s.scene, {Place(4, "HangingZombie", {10, 6}),
                                          Place(5, "HangingZombieTrigger", {0, 0}, {{"hangingZombie", "4"}})});
        s.engine.Frames(1);
        HangingZombie* z = s.Find<HangingZombie>();
        HangingZombieTrigger* trigger = s.Find<HangingZombieTrigger>();
        ASSERT_TRUE(z && trigger);
        EXPECT_EQ(trigger->hangingZombie, z);
        EXPECT_NEAR(z->_rigidbody2D->Mass(), 6.0f, 1e-3f);
        z->OnBecameVisible();
        s.engine.Seconds(1.0f);
        const WorldRect drawn = z->skeletonAnimation->WorldBounds();
        // The placed point is the grip, so the drawn top stays near y = 6 after a second and the
        // body hangs below it, ending above y = 3.
        EXPECT_NEAR(drawn.max.y, 6.0f, 0.3f) << c.name << ": held at its hands";
        EXPECT_GT(drawn.min.y, 3.0f) << c.name;

        if (c.shotFirst) z->HitZombie({3000, 0});
        GameObject& car = s.scene.CreateObject("car");
        car.SetLayer(PhysicsLayers::kCar);
        trigger->OnTriggerEnter2D(car.AddComponent<BoxCollider2D>());
        // The zombie is already dead by now, so this hit must add nothing. If the drop did not
        // count as a death, the "dropped" case would end with 1 coin instead of 0.
        z->HitZombie();
        EXPECT_TRUE(z->ragdollApplied) << c.name;
        EXPECT_EQ(LevelController::zombieCoins, c.coins) << c.name;
        s.engine.Seconds(1.0f);
        // The comparison uses the bounds taken before the drop, and the lowest point must sink by
        // more than 1 unit within a second.
        EXPECT_LT(z->skeletonAnimation->WorldBounds().min.y, drawn.min.y - 1.0f) << c.name << ": it falls";
    }
}

TEST(HangingZombie, ATriggerWithoutItsZombieIsLeftOut) {
    Stage s;
    // Capturing has to start before BuildAll, because the message is written while the objects are
    // being built.
    test::LogCapture log;
    // No object has id 9, so no trigger component is made and the log names both the trigger's id
    // and the missing one.
    ZombieBuilder::BuildAll(s.scene, {Place(5, "HangingZombieTrigger", {0, 0}, {{"hangingZombie", "9"}})});
    EXPECT_EQ(s.Find<HangingZombieTrigger>(), nullptr);
    EXPECT_NE(log.Text().find("hanging zombie trigger 5: hangingZombie 9"), std::string::npos);
}

TEST(BossZombie, ACarHitChangesItsLooksAndPaysTen) {
    struct Case {
        bool byCar;
        bool newSkin;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        Stage s;
        // All the weight is on the second skin, so a random pick can only give skins[1]. That
        // makes the change certain, and it also shows that the weights are not applied before the
        // hit.
        ZombieBuilder::BuildAll(s.scene, {Place(1, "BossZombie", {5, 0}, {{"skinWeights", "0,1"}})});
        s.engine.Frames(1);
        BossZombie* boss = s.Find<BossZombie>();
        ASSERT_NE(boss, nullptr);
        EXPECT_NEAR(boss->_rigidbody2D->Mass(), 45.0f, 1e-3f);
        const auto& skins = boss->skeletonAnimation->GetSkeleton().Data().Skins();
        EXPECT_EQ(boss->skeletonAnimation->GetSkeleton().Skin(), skins[0]) << "its own looks until hit";
        boss->OnBecameVisible();
        if (c.byCar) boss->HitZombie();
        else boss->HitZombie({100, 0});
        // The second hit comes after the death in both cases, so the total must stay at 10 rather
        // than reach 20.
        boss->HitZombie();
        EXPECT_EQ(LevelController::zombieCoins, 10);
        EXPECT_EQ(boss->skeletonAnimation->GetSkeleton().Skin() == skins[1], c.newSkin);
    }
}

}  // namespace
}  // namespace hh
