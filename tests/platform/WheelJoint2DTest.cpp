/*
 * Puts a two-wheeled car on a slope and measures how far it moves along x, once with the wheel
 * motors on at speed zero and once with them off. The braked car has to stay put and the free one
 * has to roll downhill.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

TEST(WheelJoint2D, AMotorAtSpeedZeroHoldsACarOnASlopeAndSwitchedOffLetsItRoll) {
    for (bool motor : {true, false}) {
        test::EngineHarness engine;
        Scene& scene = engine.EmptyScene();
        // A 15 degree slope rising to the right.
        const float slope = std::tan(15.0f * 3.14159265f / 180.0f);
        scene.CreateObject("ground").AddComponent<EdgeCollider2D>().SetPoints({{-40, -40 * slope}, {40, 40 * slope}});

        // The car stays inactive until its body, wheels and joints are all in place, so the joints
        // enter the world fully set up; the assertion after activation checks that they did.
        GameObject& car = scene.CreateObject("car", nullptr, false);
        car.GetTransform().SetPosition(Vec2{0, 1.2f});
        car.GetTransform().SetRotation(15.0f);
        car.AddComponent<Rigidbody2D>();
        car.AddComponent<BoxCollider2D>().SetSize({3, 0.5f});
        for (float x : {-1.2f, 1.2f}) {
            GameObject& wheel = scene.CreateObject("wheel", &car);
            wheel.GetTransform().SetLocalPosition(Vec2{x, -0.6f});
            auto& wheelBody = wheel.AddComponent<Rigidbody2D>();
            wheel.AddComponent<CircleCollider2D>().SetRadius(0.4f);
            auto& joint = car.AddComponent<WheelJoint2D>();
            joint.SetConnectedBody(&wheelBody);
            // The anchor is the wheel's own local position, so the joint starts without an offset.
            joint.SetAnchor({x, -0.6f});
            joint.SetUseMotor(motor);
            // The target speed is 0, with 10000 as the torque limit for holding it. With the motor
            // off these values have no effect.
            joint.SetMotor({0.0f, 10000.0f});
        }
        car.SetActive(true);
        for (auto* joint : car.GetComponents<WheelJoint2D>()) ASSERT_TRUE(joint->InWorld());

        // The wheels reach 1.0 below the car's centre, which starts 1.2 * cos 15 = 1.16 from the
        // slope. This short drop must not count as movement.
        engine.Seconds(0.5f);  // settle onto the slope
        const float settledX = car.GetTransform().Position().x;
        engine.Seconds(2.0f);
        const float moved = car.GetTransform().Position().x - settledX;
        if (motor) EXPECT_NEAR(moved, 0.0f, 0.05f);
        else EXPECT_LT(moved, -1.0f) << "rolls down to the left";
    }
}

}  // namespace
}  // namespace hh
