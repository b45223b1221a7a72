/*
 * Checks how obstacles are put together, from the text table of fragments up to a car smashing a
 * stack. The stage tests hand map objects to BuildStageObstacles, which leaves pools in
 * LevelObjectPooler and a spawner whose markers say where things go. The spawner then switches on
 * pooled objects at those places, either when called or when a car enters its trigger. The stage
 * id in GameData is set before building, because it decides which pools are filled.
 */
#include "content/ObstacleBuilder.h"

#include <gtest/gtest.h>

#include "core/GameData.h"
#include "core/PhysicsLayers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"
#include "world/hazards/Explosion.h"
#include "world/hazards/LevelObjectPooler.h"
#include "world/hazards/ObjectPooler.h"
#include "world/hazards/Obstacle.h"
#include "world/hazards/ObstacleId.h"
#include "world/hazards/ObstaclePart.h"
#include "world/hazards/ObstacleSpawner.h"

namespace hh {
namespace {

TEST(ObstacleBuilder, ReadsTheFragmentTableAndNamesBadLines) {
    test::LogCapture log;
    const ObstaclePartsTable table = ParseObstacleParts(
        "# fragment whole x y w h\n"
        "crate_a_1.png crate_a.png -0.25 0.5 0.5 0.5\n"
        "\n"
        "crate_a_2.png crate_a.png 0.25 oops 0.5 0.5\n"
        "crate_a_3.png crate_a.png 0.25 -0.5 0.5 0.5  # bottom\n"
        "crate_a_4.png crate_a.png 0 0 0 0.5\n",
        "parts.txt");
    // The good lines all belong to crate_a.png, which makes one entry. The fourth line has a word
    // for a number and the sixth a width of 0, so both are logged and left out without ending the
    // parse.
    ASSERT_EQ(table.size(), 1u);
    const auto& parts = table.at("obstacles/crate_a.png");
    ASSERT_EQ(parts.size(), 2u);
    // Both names in the table get the obstacles/ folder in front. Index 1 is crate_a_3 because the
    // bad line before it takes up no place.
    EXPECT_EQ(parts[1].picture, "obstacles/crate_a_3.png");
    EXPECT_FLOAT_EQ(parts[0].offset.x, -0.25f);
    EXPECT_FLOAT_EQ(parts[1].offset.y, -0.5f);
    EXPECT_NE(log.Text().find("parts.txt:4:"), std::string::npos);
    EXPECT_NE(log.Text().find("parts.txt:6:"), std::string::npos);
}

TEST(ObstacleBuilder, EveryObstaclePictureHasFragmentsThatFillIt) {
    std::vector<std::string> pictures;
    for (const CrateKind& kind : CrateKinds()) pictures.push_back(kind.picture);
    for (const char* plank : {"plank_long", "plank_short", "plank_long_steel", "plank_short_ice"})
        pictures.push_back(std::string("obstacles/") + plank + ".png");
    for (const std::string& picture : pictures) {
        const auto found = ObstacleParts().find(picture);
        ASSERT_NE(found, ObstacleParts().end()) << picture;
        float area = 0.0f;
        for (const ObstaclePartLayout& part : found->second) area += part.size.x * part.size.y;
        // The fragments' summed area must pass 80 percent of the whole, which is 0.8 for a crate
        // taken as 1 by 1 and 0.8 * 0.35 = 0.28 for a plank.
        EXPECT_GT(area, 0.8f * (picture.find("plank") != std::string::npos ? 0.35f : 1.0f)) << picture;
    }
}

TEST(ObstacleBuilder, ACrateTemplateIsABreakableBoxWithInactiveFragments) {
    test::EngineHarness engine;
    Scene& scene = engine.EmptyScene();
    GameObject& crate = CrateTemplate("obstacles/crate_wood.png", 3)
                            .Instantiate(scene, {5.0f, 2.0f}, 0.0f, nullptr, false);
    auto* obstacle = crate.GetComponent<Obstacle>();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(crate.Layer(), PhysicsLayers::kObstacles);
    EXPECT_EQ(obstacle->id, 3);
    EXPECT_NEAR(obstacle->boxColl2D->Size().x, 1.0f, 0.02f);
    ASSERT_EQ(obstacle->obstacleParts.size(), 5u);
    for (ObstaclePart* part : obstacle->obstacleParts) {
        EXPECT_FALSE(part->Object().ActiveSelf());
        // The fragment has to point at the obstacle of this copy. A reference left on the template
        // would tie the fragments of all copies to one object outside the scene's crate.
        EXPECT_EQ(part->obstacle, obstacle);
        EXPECT_EQ(part->Object().Parent(), &crate);
        EXPECT_LE(std::abs(part->GetTransform().LocalPosition().x), 0.5f);
    }
    GameObject& barrel = BarrelTemplate(5).Instantiate(scene);
    auto* explosion = barrel.GetComponent<Explosion>();
    ASSERT_NE(explosion, nullptr);
    EXPECT_TRUE(explosion->barrelsRenderer && explosion->explosionParticles && explosion->collider &&
                explosion->rigidBody);
    EXPECT_TRUE(explosion->doExplosion);
}

TEST(ObstacleBuilder, BuildsPoolsStacksAndLoneBarrelsFromTheMapObjects) {
    test::EngineHarness engine;
    test::LogCapture log;
    Scene& scene = engine.EmptyScene();
    // Progress is on the stage being built, so the pool of a stage-2 kind is filled with 20 and
    // may not grow, while the stage-3 pool starts empty and may.
    GameData::SetActualLevelId(2);
    std::string error;
    const std::optional<TiledMap> map = TiledMap::Parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" width="40" height="20" tilewidth="32" tileheight="32">
 <objectgroup id="1" name="objects">
  <object id="1" name="crates" type="CrateStack" x="0" y="192" width="128" height="448"/>
  <object id="2" name="crate" type="ObstacleId" x="320" y="608" width="32" height="32">
   <properties><property name="obstacle" value="crate"/><property name="spawner" type="object" value="1"/></properties>
  </object>
  <object id="3" name="plank2" type="ObstacleId" x="320" y="560" width="48" height="11.2" rotation="-90">
   <properties><property name="obstacle" value="woodPlank"/><property name="spawner" type="object" value="1"/></properties>
  </object>
  <object id="4" name="stray" type="ObstacleId" x="400" y="608" width="32" height="32">
   <properties><property name="obstacle" value="crate"/><property name="spawner" type="object" value="99"/></properties>
  </object>
  <object id="5" name="barrel" type="Barrel" x="640" y="640"/>
 </objectgroup>
</map>)",
                                                        "stack.tmx", ".", error);
    ASSERT_TRUE(map) << error;
    std::vector<TiledMap::Object> objects;
    for (const auto& layer : map->Layers()) objects.insert(objects.end(), layer.objects.begin(), layer.objects.end());
    BuildStageObstacles(scene, 2, objects, "stack.tmx");

    LevelObjectPooler* pooler = LevelObjectPooler::Instance();
    ASSERT_NE(pooler, nullptr);
    EXPECT_EQ(pooler->crateOPs[2]->pooledObjects.size(), 20u);  // a stage-2 kind
    EXPECT_EQ(pooler->crateOPs[3]->pooledObjects.size(), 0u);   // a stage-3 kind
    EXPECT_FALSE(pooler->crateOPs[2]->canGrow);
    EXPECT_TRUE(pooler->crateOPs[3]->canGrow) << "made on demand when the progress is on another stage";
    auto* spawner = scene.FindObjectOfType<ObstacleSpawner>();
    ASSERT_NE(spawner, nullptr);
    // The crate and the plank name object 1 as their spawner. The stray names 99, which is no
    // object here, so it is logged by its own id, 4, and left out.
    ASSERT_EQ(spawner->obstacles.size(), 2u);
    EXPECT_NE(log.Text().find("stack.tmx: stack marker 4"), std::string::npos);
    // The turned plank: Tiled turns it about its top-left corner.
    const Transform& plank = spawner->obstacles[1]->GetTransform();
    // Tiled counts degrees clockwise and the engine counterclockwise, so -90 in the map becomes 90
    // here.
    EXPECT_NEAR(plank.Rotation(), 90.0f, 1e-3f);
    // Its length now points up from the corner and its thickness to the right.
    const Vec2 expectedCentre{320.0f / 32.0f + 0.175f, -560.0f / 32.0f + 0.75f};
    EXPECT_NEAR(plank.Position().x, expectedCentre.x, 1e-3f);
    EXPECT_NEAR(plank.Position().y, expectedCentre.y, 1e-3f);

    spawner->GenerateCrates();
    GameObject* placedPlank = nullptr;
    // Unused pooled objects are inactive and the stack has a single plank, so the active one is
    // the plank just placed.
    for (GameObject* object : pooler->woodPlankOPs[1]->pooledObjects)
        if (object->ActiveSelf()) placedPlank = object;
    ASSERT_NE(placedPlank, nullptr);
    EXPECT_NEAR(placedPlank->GetTransform().Position().x, expectedCentre.x, 1e-3f);
    EXPECT_NE(scene.Find("barrel"), nullptr);
}

TEST(ObstacleBuilder, ACarDrivingIntoABuiltStackRaisesAndSmashesIt) {
    test::EngineHarness engine;
    Scene& scene = engine.EmptyScene();
    GameData::SetActualLevelId(1);
    PhysicsLayers::ApplyCollisionMatrix();
    GameObject& ground = scene.CreateObject("ground");
    ground.SetLayer(PhysicsLayers::kGround);
    ground.GetTransform().SetPosition(Vec2{0.0f, -0.5f});
    ground.AddComponent<BoxCollider2D>().SetSize({200.0f, 1.0f});
    // A trigger from x 0 to 4 and two crates on each other at x 20.
    std::vector<TiledMap::Object> objects(3);
    objects[0].id = 1;
    objects[0].type = "CrateStack";
    objects[0].size = {4.0f, 6.0f};
    for (int i = 1; i <= 2; ++i) {
        objects[i].type = "ObstacleId";
        objects[i].name = "crate";
        // Half the crate's width brings its centre to x 20. The step of 1.02 leaves a gap of 0.02
        // between crates 1 high, so they do not start overlapped and get pushed apart by the
        // physics.
        objects[i].position = {19.5f, static_cast<float>(i - 1) * 1.02f + 0.01f};
        objects[i].size = {1.0f, 1.0f};
        objects[i].properties = {{"obstacle", "crate"}, {"spawner", "1"}};
    }
    BuildStageObstacles(scene, 1, objects, "test map");
    auto* spawner = scene.FindObjectOfType<ObstacleSpawner>();
    ASSERT_NE(spawner, nullptr);

    GameObject& car = scene.CreateObject("car");
    car.SetLayer(PhysicsLayers::kCar);
    // The car is 3 long, so its nose starts at -1.5, short of the trigger, and it enters the
    // trigger while moving.
    car.GetTransform().SetPosition(Vec2{-3.0f, 1.0f});
    auto& body = car.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetMass(250.0f);
    car.AddComponent<BoxCollider2D>().SetSize({3.0f, 1.2f});
    body.SetVelocity({18.0f, 0.0f});

    // At 18 units a second the car covers 9 units in this time. Its nose is then at 7.5, well past
    // the trigger's near edge and 12 short of the crates' faces at 19.5, so the stack is raised
    // before it is hit.
    engine.Seconds(0.5f);
    EXPECT_TRUE(spawner->isTriggered);
    EXPECT_FALSE(spawner->Object().ActiveSelf());
    int broken = 0;
    for (int i = 0; i < 60 && broken == 0; ++i) {
        engine.Frames(1);
        // The markers just say "crate", so the crates may come from any kind's pool and all of
        // them are searched. The outer loop ends on the first frame with a broken one.
        for (ObjectPooler* pool : LevelObjectPooler::Instance()->crateOPs)
            for (GameObject* crate : pool->pooledObjects)
                broken += crate->GetComponent<Obstacle>()->isDestroyed ? 1 : 0;
    }
    EXPECT_GE(broken, 1);
}

}  // namespace
}  // namespace hh
