/*
 * Builds a stage's object pools and stacks of markers, then checks which pooled object takes the
 * place of each marker. A stack previews its crates in its first frame, and on being triggered it
 * generates: it asks the pools for free objects, puts them at the markers and hides itself.
 * StackFixture sets the stage before it creates the pools, and Stack places its markers at known
 * positions so that PlacedAt can find the result by x. The last test covers ObjectPooler alone,
 * including what happens when a pool runs out.
 */
#include "world/hazards/ObstacleSpawner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/GameData.h"
#include "core/PhysicsLayers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/math/Random.h"
#include "platform/scene/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineHarness.h"
#include "world/hazards/LevelObjectPooler.h"
#include "world/hazards/ObjectPooler.h"
#include "world/hazards/ObstacleId.h"

namespace hh {
namespace {

// The stage's pools with two objects each: crate kinds 0 to 2, planks 1 and 2, barrels for early and late
// stages. Pooled objects are named after their pool.
struct StackFixture {
    test::EngineHarness engine;
    Scene* scene = nullptr;
    LevelObjectPooler* pooler = nullptr;

    explicit StackFixture(int stage) {
        // Crate kinds are drawn at random, so the seed keeps each run alike.
        Random::Seed(11);
        GameData::SetActualLevelId(stage);
        scene = &engine.EmptyScene();
        GameObject& root = scene->CreateObject("pooler", nullptr, false);
        pooler = &root.AddComponent<LevelObjectPooler>();
        for (int kind = 0; kind < 3; ++kind) {
            pooler->crateOPs.push_back(&Pool(root, "crate" + std::to_string(kind)));
            // Each kind gets its own sprite object, so comparing pointers is enough to tell which
            // kind a preview shows.
            pooler->crateSprites.push_back(std::make_shared<Sprite>(nullptr, PixelRect{}));
        }
        pooler->woodPlankOPs = {&Pool(root, "plank1"), &Pool(root, "plank2")};
        pooler->barrelOPs = {&Pool(root, "barrel"), &Pool(root, "toxicBarrel")};
        // One row for each of stages 1 to 6, listing the crate kinds allowed there: stage 3 uses
        // the third row and may draw kind 1 or 2.
        pooler->levelCrateNumbers = {{{1}, {2}, {1, 2}, {1}, {2}, {1}}};
        root.SetActive(true);
    }
    ObjectPooler& Pool(GameObject& root, const std::string& name) {
        // Called while the root is still inactive, so the prefab and the amount are set before the
        // pools are activated.
        auto& pool = scene->CreateObject(name + "s", &root).AddComponent<ObjectPooler>();
        pool.pooledObject = Prefab(name, [](GameObject&) {});
        pool.pooledAmount = 2;
        return pool;
    }
    // A stack whose markers stand one unit apart; the spawner's own first frame runs.
    ObstacleSpawner& Stack(const std::vector<std::pair<Obstacles, std::string>>& markers, bool byLevel = true,
                           std::vector<int> kinds = {}) {
        GameObject& root = scene->CreateObject("stack", nullptr, false);
        root.AddComponent<BoxCollider2D>().SetTrigger(true);
        auto& spawner = root.AddComponent<ObstacleSpawner>();
        spawner.generateByLevel = byLevel;
        spawner.createIdxs = std::move(kinds);
        // Markers stand at x = 10, 11, 12 and so on in list order, which is how the tests address
        // them through PlacedAt.
        float x = 10.0f;
        for (const auto& [kind, name] : markers) {
            GameObject& object = scene->CreateObject(name, &root);
            object.GetTransform().SetPosition(Vec2{x, 1.0f});
            object.GetTransform().SetRotation(15.0f);
            x += 1.0f;
            auto& marker = object.AddComponent<ObstacleId>();
            marker.obstacle = kind;
            marker.obstacleSprite = &object.AddComponent<SpriteRenderer>(nullptr);
            spawner.obstacles.push_back(&marker);
        }
        root.SetActive(true);
        engine.Frames(1);
        return spawner;
    }
    // What stands at the marker's place after generation: the name of the pooled object, or "".
    std::string PlacedAt(float x) const {
        // Free objects in a pool are inactive, so an active one at this x must have been placed by
        // the spawner.
        for (ObjectPooler* pool : AllPools())
            for (GameObject* object : pool->pooledObjects)
                if (object->ActiveSelf() && std::abs(object->GetTransform().Position().x - x) < 1e-4f) {
                    // Checked here so that each test that looks up a placed object also proves
                    // that it took over the marker's rotation of 15 degrees.
                    EXPECT_NEAR(object->GetTransform().Rotation(), 15.0f, 1e-3f);
                    return object->Name();
                }
        return "";
    }
    std::vector<ObjectPooler*> AllPools() const {
        // This copies the crate list, so appending the other pools leaves the pooler's own list
        // alone.
        std::vector<ObjectPooler*> all = pooler->crateOPs;
        all.insert(all.end(), pooler->woodPlankOPs.begin(), pooler->woodPlankOPs.end());
        all.insert(all.end(), pooler->barrelOPs.begin(), pooler->barrelOPs.end());
        return all;
    }
};

TEST(ObstacleSpawner, EachMarkerDrawsFromItsPool) {
    struct Case {
        int stage;
        Obstacles kind;
        const char* markerName;
        const char* placed;  // "" for an empty place
    };
    // Barrels change pool between stages 4 and 5. Planks take their pool from the number in the
    // marker's name: "long plank1 (7)" gives plank1, so the later 7 has no effect, while a missing
    // or too large number leaves the place empty.
    const Case cases[] = {
        {4, Obstacles::barrel, "barrel", "barrel"},    {5, Obstacles::barrel, "barrel", "toxicBarrel"},
        {1, Obstacles::woodPlank, "plank2", "plank2"}, {1, Obstacles::woodPlank, "long plank1 (7)", "plank1"},
        {1, Obstacles::woodPlank, "plank3", ""},   // no third plank pool
        {1, Obstacles::woodPlank, "plank", ""},    // no number
        {1, Obstacles::crate, "crate", "crate1"},  // stage 1 lists kind 1 only
        {9, Obstacles::crate, "crate", "crate0"},  // outside the six stages: kind 0
        {0, Obstacles::crate, "crate", "crate0"},
    };
    for (const Case& c : cases) {
        StackFixture f(c.stage);
        // The extra crate marker at x = 11 shows that a marker without a pool is skipped and does
        // not end the generation.
        ObstacleSpawner& spawner = f.Stack({{c.kind, c.markerName}, {Obstacles::crate, "crate"}});
        spawner.GenerateCrates();
        EXPECT_EQ(f.PlacedAt(10.0f), c.placed) << c.stage << " " << c.markerName;
        EXPECT_NE(f.PlacedAt(11.0f), "") << "the next marker is still served";
        EXPECT_FALSE(spawner.obstacles[0]->Object().ActiveSelf());
        EXPECT_FALSE(spawner.Object().ActiveSelf());
    }
}

TEST(ObstacleSpawner, CrateKindsComeFromTheStageOrFromTheStacksOwnList) {
    StackFixture f(3);
    ObstacleSpawner& byLevel = f.Stack({});
    // Kind 0 is not in the row for stage 3, so a mix-up between the stack's own list and the
    // stage's list would show in either set.
    ObstacleSpawner& own = f.Stack({}, false, {0});
    std::set<int> stageKinds, ownKinds;
    // Over 200 draws a kind that can come up is practically certain to do so, which lets the sets
    // be compared for equality.
    for (int i = 0; i < 200; ++i) {
        stageKinds.insert(byLevel.CrateKind());
        ownKinds.insert(own.CrateKind());
    }
    EXPECT_EQ(stageKinds, (std::set<int>{1, 2}));
    EXPECT_EQ(ownKinds, (std::set<int>{0}));
}

TEST(ObstacleSpawner, PreviewsStopAtTheFirstPlankOrBarrel) {
    StackFixture f(1);
    ObstacleSpawner& barrelFirst = f.Stack({{Obstacles::barrel, "barrel"}, {Obstacles::crate, "crate"}});
    // The previews were already set in the frame that Stack runs; GenerateCrates has not been
    // called.
    EXPECT_EQ(barrelFirst.obstacles[1]->obstacleSprite->GetSprite(), nullptr);
    ObstacleSpawner& cratesFirst = f.Stack(
        {{Obstacles::crate, "crate"}, {Obstacles::woodPlank, "plank1"}, {Obstacles::crate, "crate"}});
    // Stage 1 allows kind 1 alone, so the random choice has just one possible sprite.
    EXPECT_EQ(cratesFirst.obstacles[0]->obstacleSprite->GetSprite(), f.pooler->crateSprites[1]);
    EXPECT_EQ(cratesFirst.obstacles[1]->obstacleSprite->GetSprite(), nullptr);
    // This marker is a crate as well, but it comes after the plank, so the order of the markers
    // decides whether it gets a preview.
    EXPECT_EQ(cratesFirst.obstacles[2]->obstacleSprite->GetSprite(), nullptr);
}

TEST(ObstacleSpawner, OnlyTheCarOrTheSecondFiringLayerTriggersAndOnlyOnce) {
    struct Case {
        int layer;
        bool fires;
    };
    for (const Case c : {Case{PhysicsLayers::kZombies, false}, Case{PhysicsLayers::kObstacles, false},
                         Case{PhysicsLayers::kCar, true}, Case{PhysicsLayers::kSpawnerFirer, true}}) {
        StackFixture f(1);
        ObstacleSpawner& spawner = f.Stack({{Obstacles::crate, "crate"}});
        GameObject& visitor = f.scene->CreateObject("visitor");
        visitor.SetLayer(c.layer);
        auto& collider = visitor.AddComponent<BoxCollider2D>();
        spawner.OnTriggerEnter2D(collider);
        // A stack that has fired is inactive, so it is shown again here to prove that its
        // triggered flag, and not its being hidden, blocks the second entry.
        spawner.Object().SetActive(true);  // even if it were entered again while shown
        spawner.OnTriggerEnter2D(collider);
        EXPECT_EQ(spawner.isTriggered, c.fires) << c.layer;
        int placed = 0;
        for (GameObject* crate : f.pooler->crateOPs[1]->pooledObjects) placed += crate->ActiveSelf() ? 1 : 0;
        // The pool holds two crates, so a second generation would have a free one to place and the
        // count would be 2.
        EXPECT_EQ(placed, c.fires ? 1 : 0) << c.layer;
    }
}

TEST(ObjectPooler, HandsOutFreeObjectsInOrderAndGrowsOnlyWhenAllowed) {
    for (bool canGrow : {false, true}) {
        StackFixture f(1);
        ObjectPooler& pool = *f.pooler->crateOPs[0];
        pool.canGrow = canGrow;
        ASSERT_EQ(pool.pooledObjects.size(), 2u);
        GameObject* first = pool.GetObject();
        EXPECT_EQ(first, pool.pooledObjects[0]);
        EXPECT_FALSE(first->ActiveSelf());
        // Handing an object out does not reserve it. A caller must activate it before asking
        // again, or it gets the same one twice.
        EXPECT_EQ(pool.GetObject(), first) << "not taken until activated";
        first->SetActive(true);
        pool.GetObject()->SetActive(true);
        // Both objects are active now, so a fixed pool returns null, which callers must be ready
        // for, and a growing one makes a third.
        GameObject* third = pool.GetObject();
        EXPECT_EQ(third != nullptr, canGrow);
        if (third) { EXPECT_EQ(third->Parent(), &pool.Object()); }
        first->SetActive(false);  // back in the pool
        // With the third object in use as well, the first is the single free one, so the next
        // request has to find it again.
        if (third) third->SetActive(true);
        EXPECT_EQ(pool.GetObject(), first);
    }
}

}  // namespace
}  // namespace hh
