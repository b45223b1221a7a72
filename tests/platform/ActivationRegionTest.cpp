#include <gtest/gtest.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

using Parking = Rigidbody2D::Parking;

// Weightless boxes drifting right at 2 units a second, and a focus the test moves; the region reaches
// 10 units either way of it and loses what is below -20.
struct DriftWorld {
    test::EngineHarness engine;
    Scene& scene = engine.EmptyScene();
    GameObject& focus = scene.CreateObject("focus");

    DriftWorld() {
        scene.Service<PhysicsWorld2D>().SetGravity({0, 0});
        scene.Service<PhysicsWorld2D>().Region().Configure({&focus.GetTransform(), 10.0f, 10.0f, -20.0f});
    }
    Rigidbody2D& Drifter(Vec2 at) {
        GameObject& o = scene.CreateObject("drifter", nullptr, false);
        o.GetTransform().SetPosition(at);
        auto& body = o.AddComponent<Rigidbody2D>();
        o.AddComponent<BoxCollider2D>();
        body.SetVelocity({2, 0});
        o.SetActive(true);
        return body;
    }
};

TEST(ActivationRegion, FarBodiesWaitWithTheirVelocityAndGoOnWhenTheFocusNears) {
    const struct {
        Vec2 start;
        Parking whileFar;
        bool movesWhenFocusArrives;
    } cases[] = {
        {{5, 0}, Parking::None, true},         // near: simply simulated
        {{30, 0}, Parking::UntilNear, true},   // far ahead
        {{-30, 0}, Parking::UntilNear, true},  // far behind, still moving
        {{30, -25}, Parking::ForGood, false},  // fallen out of the world
    };
    for (const auto& c : cases) {
        DriftWorld world;
        Rigidbody2D& body = world.Drifter(c.start);
        world.engine.Seconds(1.0f);
        EXPECT_EQ(body.ParkingState(), c.whileFar) << c.start.x << "," << c.start.y;
        const float x = body.Position().x;
        if (c.whileFar != Parking::None) { EXPECT_FLOAT_EQ(x, c.start.x) << "a parked body does not move"; }

        world.focus.GetTransform().SetPosition(body.Position());
        world.engine.Seconds(1.0f);
        EXPECT_EQ(body.InSimulation(), c.movesWhenFocusArrives) << c.start.x << "," << c.start.y;
        EXPECT_NEAR(body.Position().x - x, c.movesWhenFocusArrives ? 2.0f : 0.0f, 0.05f)
            << c.start.x << "," << c.start.y;
    }
}

TEST(ActivationRegion, BodiesPinnedTogetherStayTogether) {
    DriftWorld world;
    // A pair straddling the edge of the region: the near one keeps the far one in.
    Rigidbody2D& nearPart = world.Drifter({9, 0});
    Rigidbody2D& farPart = world.Drifter({11, 0});
    farPart.Object().AddComponent<HingeJoint2D>().SetConnectedBody(&nearPart);
    world.engine.Seconds(0.25f);
    EXPECT_TRUE(nearPart.InSimulation());
    EXPECT_TRUE(farPart.InSimulation());
    EXPECT_NEAR(farPart.Position().x - nearPart.Position().x, 2.0f, 0.05f);
    // Once both are beyond it they wait together.
    world.engine.Seconds(1.0f);
    EXPECT_EQ(nearPart.ParkingState(), Parking::UntilNear);
    EXPECT_EQ(farPart.ParkingState(), Parking::UntilNear);
}

TEST(ActivationRegion, DebrisAtRestFarBehindIsOutForGoodUntilItsObjectIsReused) {
    DriftWorld world;
    Rigidbody2D& debris = world.Drifter({-30, 0});
    debris.SetVelocity({});
    debris.Sleep();
    world.engine.Seconds(0.1f);
    EXPECT_EQ(debris.ParkingState(), Parking::ForGood);
    world.focus.GetTransform().SetPosition(Vec2{-30, 0});
    world.engine.Seconds(0.1f);
    EXPECT_FALSE(debris.InSimulation()) << "the focus coming back does not bring it back";

    // A pool takes the object out and puts it back somewhere else.
    debris.Object().SetActive(false);
    debris.Object().GetTransform().SetPosition(Vec2{-28, 0});
    debris.Object().SetActive(true);
    debris.SetVelocity({2, 0});
    world.engine.Seconds(1.0f);
    EXPECT_TRUE(debris.InSimulation());
    EXPECT_NEAR(debris.Position().x, -26.0f, 0.05f);
}

}  // namespace
}  // namespace hh
