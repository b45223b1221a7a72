/*
 * Checks how a single push changes a body's velocity, for a continuous force and for an impulse.
 * Each case builds a fresh engine, pushes a body once, runs one frame and then three more to see
 * that the push is used up.
 */
#include <gtest/gtest.h>

#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

TEST(Rigidbody2D, AForceAppliedOnceChangesVelocityByForceOverMassTimesStepAndAnImpulseByImpulseOverMass) {
    struct Case {
        ForceMode2D mode;
        Vec2 push;
        float mass;
        Vec2 expectedVelocity;
    };
    const float dt = 1.0f / 60.0f;
    // For the first case 30 / 2 / 60 = 0.25 and -12 / 2 / 60 = -0.1. The impulse has no time
    // factor and gives 15 and -6 at once.
    for (Case c : {Case{ForceMode2D::Force, {30, -12}, 2.0f, Vec2{15, -6} * dt},
                   Case{ForceMode2D::Impulse, {30, -12}, 2.0f, {15, -6}},
                   Case{ForceMode2D::Force, {300, 0}, 50.0f, Vec2{6, 0} * dt}}) {
        test::EngineHarness engine;
        GameObject& o = engine.EmptyScene().CreateObject("body");
        auto& body = o.AddComponent<Rigidbody2D>();
        o.AddComponent<CircleCollider2D>();
        // Without gravity the push is the only thing that changes the velocity.
        body.SetGravityScale(0);
        // Set after the collider is added and read back, so the divisor is known to be the mass of
        // the case.
        body.SetMass(c.mass);
        ASSERT_FLOAT_EQ(body.Mass(), c.mass);
        body.AddForce(c.push, c.mode);
        engine.Frames(1);
        EXPECT_NEAR(body.Velocity().x, c.expectedVelocity.x, 1e-4f);
        EXPECT_NEAR(body.Velocity().y, c.expectedVelocity.y, 1e-4f);
        engine.Frames(3);  // the push does not repeat
        EXPECT_NEAR(body.Velocity().x, c.expectedVelocity.x, 1e-4f);
        EXPECT_NEAR(body.Velocity().y, c.expectedVelocity.y, 1e-4f);
    }
}

}  // namespace
}  // namespace hh
