/*
 * Checks the table of physics layers and the collision matrix that goes with it. One test walks
 * the table for clashing numbers and names; the other drops a box on a floor in a running engine
 * and judges the matrix by where the box ends up.
 */
#include "core/PhysicsLayers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

TEST(PhysicsLayers, EveryLayerHasItsOwnNumberAndName) {
    std::set<int> numbers;
    std::set<std::string_view> names;
    for (const PhysicsLayers::Layer& layer : PhysicsLayers::kTable) {
        EXPECT_TRUE(layer.number >= 0 && layer.number < 32) << layer.name;
        // insert reports false in second when the value is already in the set, which exposes a
        // duplicate.
        EXPECT_TRUE(numbers.insert(layer.number).second) << layer.name << " shares its number";
        EXPECT_TRUE(names.insert(layer.name).second) << layer.name << " is named twice";
        EXPECT_EQ(PhysicsLayers::Name(layer.number), layer.name);
    }
    // A number without a layer gives an empty name.
    EXPECT_EQ(PhysicsLayers::Name(3), "");
}

// A crate fragment dropped on a floor of each layer: it lands on every road and falls through the rest.
TEST(PhysicsLayers, FragmentsLandOnTheRoadsAndPassThroughEverythingElse) {
    struct Case {
        int floorLayer;
        bool lands;
    };
    const Case cases[] = {
        {PhysicsLayers::kGround, true},   {PhysicsLayers::kDustlessGround, true}, {PhysicsLayers::kOtherGround, true},
        {PhysicsLayers::kCar, false},     {PhysicsLayers::kObstacles, false},     {PhysicsLayers::kDebris, false},
        {PhysicsLayers::kZombies, false}, {PhysicsLayers::kFallenZombies, false},
    };
    for (const Case& c : cases) {
        // Each case gets its own engine, and the matrix is applied before any object exists, so
        // nothing carries over from the floor before.
        test::EngineHarness engine;
        PhysicsLayers::ApplyCollisionMatrix();
        Scene& scene = engine.EmptyScene();
        GameObject& floor = scene.CreateObject("floor");
        floor.SetLayer(c.floorLayer);
        floor.AddComponent<BoxCollider2D>().SetSize({10.0f, 1.0f});
        GameObject& fragment = scene.CreateObject("fragment");
        fragment.SetLayer(PhysicsLayers::kDebris);
        // The floor is centred at height 0 and reaches up to 0.5. A fragment that lands rests near
        // 0.5 + 0.2 = 0.7, and one that falls through has to be below 0 after 1.5 seconds, so the
        // sign of y separates the two.
        fragment.GetTransform().SetPosition(Vec2{0.0f, 2.0f});
        fragment.AddComponent<Rigidbody2D>();
        fragment.AddComponent<BoxCollider2D>().SetSize({0.4f, 0.4f});
        engine.Seconds(1.5f);
        const float y = fragment.GetTransform().Position().y;
        EXPECT_EQ(y > 0.0f, c.lands) << PhysicsLayers::Name(c.floorLayer) << " at y " << y;
    }
}

}  // namespace
}  // namespace hh
