/*
 * Checks the driving rules of the car in two ways. Some tests set the car's state by hand and call
 * FixedUpdate directly, which gives exact numbers per step; others let the engine run and look at
 * the outcome after some seconds. Most settle the car and press the gas first, because until that
 * press it stands on its motors and ignores the tilt. State set by hand has to come after
 * settling, as running the engine would overwrite it.
 */
#include "vehicle/CarController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "CarFixture.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Time.h"
#include "platform/physics/WheelJoint2D.h"

namespace hh {
namespace {

using test::CarFixture;

TEST(CarController, WaitsOnItsMotorsUntilTheFirstGasPressEvenWithAnEmptyTank) {
    CarFixture f;
    ASSERT_NE(f.car, nullptr);
    f.Settle();
    f.car->TurnLeft();  // ignored before the first gas press
    EXPECT_EQ(f.car->torqueDirection, 0);
    // Until the first press the wheel motors hold the car in place, so it must not creep while it
    // waits.
    for (WheelJoint2D* joint : f.car->wheelJoint2Ds) EXPECT_TRUE(joint->UseMotor());
    EXPECT_LT(std::fabs(f.car->_rigidbody2D->Velocity().x), 0.05f);

    // An empty tank does not stop the first press from counting: it still releases the motors and
    // starts the clock, and only the gas itself is refused.
    f.car->isEnoughFuel = false;
    f.car->GasDown();
    EXPECT_FALSE(f.car->firstStart);
    EXPECT_EQ(f.car->direction, 0);  // no fuel: the warning instead of the gas
    for (WheelJoint2D* joint : f.car->wheelJoint2Ds) EXPECT_FALSE(joint->UseMotor());
    // The second spent settling must not be in the run time, so half a second after the press the
    // clock reads about 0.5.
    f.engine.Seconds(0.5f);
    EXPECT_NEAR(f.level->time, 0.5f, 0.05f);  // the run clock started with the press
}

TEST(CarController, PowerGrowsSlowerOnClimbsBetweenTwentyAndEightyDegrees) {
    struct Case {
        float angle;
        bool climb;
    };
    // Both limits are exclusive: at exactly 20 or 80 degrees the car still gains power at the
    // normal rate, and only the 50 degree case uses the slower one.
    for (Case c : {Case{50.0f, true}, Case{20.0f, false}, Case{80.0f, false}, Case{0.0f, false}}) {
        CarFixture f;
        f.Settle();
        f.car->GasDown();
        f.car->_rigidbody2D->SetRotation(c.angle);
        f.car->_rigidbody2D->SetVelocity({0.0f, 0.0f});
        f.car->isGrounded = true;
        f.car->carDirection = {2.6f, 0.0f, 0.0f};
        f.car->power = 100.0f;
        // A single direct call, with no physics step around it, so the angle and the grounded flag
        // set above are the ones the step sees.
        f.car->FixedUpdate();
        const float growth = (c.climb ? f.car->accelerationToHill : f.car->acceleration) * Time::FixedDeltaTime();
        EXPECT_NEAR(f.car->power, 100.0f + growth, 1e-3f) << c.angle << " degrees, read " << f.car->Angle();
    }
}

TEST(CarController, InTheAirGasDecaysPowerAndCoastingLeavesItAlone) {
    struct Case {
        bool gas;
        float expectedPowerChangePerSecond;  // in units of acceleration
        bool fullBurn;
    };
    for (Case c : {Case{true, -0.5f, true}, Case{false, 0.0f, false}}) {
        CarFixture f;
        f.Settle();
        f.car->GasDown();
        // Coasting is reached by pressing and releasing, because a car whose gas was never pressed
        // would still be waiting for its start.
        if (!c.gas) f.car->GasUp();
        f.car->isGrounded = false;
        f.car->carDirection = {};
        f.car->power = 200.0f;
        const float fuel = f.car->fuelAmount;
        const Vec2 velocity{5.0f, 2.0f};
        f.car->_rigidbody2D->SetVelocity(velocity);
        const int steps = 30;
        // At 60 steps a second these 30 steps make half a second, so with the gas held the power
        // falls from 200 by a quarter of the acceleration value.
        for (int i = 0; i < steps; ++i) f.car->FixedUpdate();
        const float seconds = steps * Time::FixedDeltaTime();
        EXPECT_NEAR(f.car->power, 200.0f + c.expectedPowerChangePerSecond * f.car->acceleration * seconds, 1e-2f);
        // Holding the gas burns at the full rate even in the air, where it gains no power;
        // coasting burns at the default rate.
        const float rate = c.fullBurn ? f.car->fuelBurnRate : f.car->defaultFuelBurnRate;
        EXPECT_NEAR(fuel - f.car->fuelAmount, rate * seconds, 1e-4f);
        EXPECT_NEAR(f.car->_rigidbody2D->Velocity().x, velocity.x, 1e-4f);  // the air does not slow the car
    }
}

TEST(CarController, CoastingOnTheGroundLosesSpeedPerStepSoTheStepRateMatters) {
    struct Case {
        float step;
        int stepsPerSecond;
        float kept;  // share of the speed left after one second
    };
    // Each step keeps 97 percent of the speed, whatever its length. From 10, sixty steps leave
    // about 1.61 and thirty leave about 4.01, so changing the step rate changes how far the car
    // rolls.
    for (Case c : {Case{1.0f / 60.0f, 60, std::pow(0.97f, 60.0f)}, Case{1.0f / 30.0f, 30, std::pow(0.97f, 30.0f)}}) {
        CarFixture f;
        f.Settle();
        Time::SetFixedDeltaTime(c.step);
        f.car->GasDown();
        f.car->GasUp();
        f.car->isGrounded = true;
        f.car->_rigidbody2D->SetVelocity({10.0f, 0.0f});
        for (int i = 0; i < c.stepsPerSecond; ++i) f.car->FixedUpdate();
        EXPECT_NEAR(f.car->_rigidbody2D->Velocity().x, 10.0f * c.kept, 1e-3f);
        // The step length is global, so it is put back before the next case settles its car and
        // before other tests run.
        Time::SetFixedDeltaTime(1.0f / 60.0f);
    }
}

TEST(CarController, TurboReleasesTheGasAndPushesNoMoreAtItsTopSpeed) {
    // The first upgrade level is the turbo's; without it the car would have no turbo to switch on.
    CarFixture fitted(1, false, {{-50, 0}, {400, 0}}, {2, 0, 0, 0, 0, 0, 0, 0});  // a turbo fitted
    fitted.Settle();
    CarController& car = *fitted.car;
    car.GasDown();
    ASSERT_EQ(car.direction, 1);
    car.TurboDown();
    EXPECT_TRUE(car.isTurboEnabled);
    EXPECT_EQ(car.direction, 0);  // the gas must be pressed again after the turbo

    car.isGrounded = true;
    car._rigidbody2D->SetVelocity({car.maxTurboSpeed + 1.0f, 0.0f});
    const float reserve = car.turboAmount;
    const Vec2 before = car._rigidbody2D->Velocity();
    car.FixedUpdate();
    // FixedUpdate may only add a force, which shows in the velocity once physics has run. Without
    // this step the speed check would pass even if the turbo did push.
    fitted.engine.loop.GetHooks().physicsStep(*fitted.engine.scenes.ActiveScene());
    EXPECT_LT(car._rigidbody2D->Velocity().x, before.x + 0.05f);  // no push at or above top turbo speed
    // The reserve burns for the whole step even though the turbo gives no push at this speed.
    EXPECT_NEAR(reserve - car.turboAmount, car.turboBurnRate * Time::FixedDeltaTime(), 1e-5f);
    car.TurboUp();
    EXPECT_FALSE(car.isTurboEnabled);
}

TEST(CarController, TheSlowMonitorLosesTheRunAfterTwoAndAHalfSlowSecondsUnlessATiltIsHeld) {
    struct Case {
        bool holdTilt;
        bool tutorial;
        bool lost;
    };
    // Only the plain case loses. A held tilt or the tutorial each suffices to keep the run going.
    for (Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        CarFixture f(0, c.tutorial);
        f.Settle();
        f.car->GasDown();
        f.car->GasUp();  // arms the monitor; the car stands still
        if (c.holdTilt) f.car->TurnLeft();
        // 2.3 seconds lie just under the limit of 2.5, and the further 0.6 bring the total to 2.9,
        // just past it.
        f.engine.Seconds(2.3f);
        EXPECT_FALSE(LevelController::gameLost);
        f.engine.Seconds(0.6f);
        EXPECT_EQ(LevelController::gameLost, c.lost) << "tilt " << c.holdTilt << " tutorial " << c.tutorial;
    }
}

TEST(CarController, NeverWarnedWhileTheGasStaysHeldBelowTheLimit) {
    // The last segment rises straight up at x 1.8, so the car is stopped almost at once and stays
    // slow with the gas down.
    CarFixture f(0, false, {{-50, 0}, {1.8f, 0}, {1.8f, 30}});  // a wall just ahead
    f.Settle();
    f.car->GasDown();
    f.engine.Seconds(4.0f);
    EXPECT_FALSE(LevelController::gameLost);
    // Four seconds are well past the slow limit. The monitor must not even be running, since it is
    // armed by letting go of the gas.
    EXPECT_FALSE(f.car->isSlowCheckRunning);
}

TEST(CarController, StopCarEndsTheControlsAndBreakWheelFreesTheLastWheel) {
    CarFixture f;
    f.Settle();
    f.car->GasDown();
    f.car->TurnRight();
    f.car->StopCar();
    EXPECT_EQ(f.car->direction, 0);
    EXPECT_EQ(f.car->torqueDirection, 0);
    EXPECT_FALSE(f.car->checkDistance);
    // Only the last joint is released. Its collision is switched on so that the loose wheel bumps
    // against the body and does not pass through it, and the fuel flag is cleared so that the gas
    // no longer works.
    f.car->BreakWheel();
    EXPECT_FALSE(f.car->isEnoughFuel);
    EXPECT_FALSE(f.car->wheelJoint2Ds.back()->Enabled());
    EXPECT_TRUE(f.car->wheelJoint2Ds.back()->EnableCollision());
    EXPECT_TRUE(f.car->wheelJoint2Ds.front()->Enabled());
}

TEST(CarController, DrivesOffFallenZombiesAndCratesButRaisesNoDustFromThem) {
    struct Case {
        int layer;
        bool dust;
    };
    // The road far below; the car rests on a floor of the given layer: road, crates, a fallen zombie.
    for (Case c : {Case{9, true}, Case{11, false}, Case{CarController::kFallenZombieLayer, false}}) {
        // The real road lies 20 below, out of the wheels' reach, so grip and dust can come only
        // from the floor added here.
        CarFixture f(0, false, {{-50, -20}, {400, -20}});
        GameObject& floor = f.engine.scenes.ActiveScene()->CreateObject("floor");
        floor.SetLayer(c.layer);
        floor.AddComponent<EdgeCollider2D>().SetPoints({{-50, 0}, {400, 0}});
        f.Settle();
        f.car->GasDown();
        f.engine.Seconds(1.5f);
        EXPECT_TRUE(f.car->isGrounded) << "layer " << c.layer;
        // Being grounded could also mean standing still, so the distance shows that the wheels
        // really drive on this layer.
        EXPECT_GT(f.car->_rigidbody2D->Position().x, 1.0f) << "layer " << c.layer;
        bool dusty = false;
        // Entries may be null, for a wheel without dust, and one emitting system is enough to
        // count.
        for (ParticleSystem* dust : f.car->wheelParticleSystems) dusty = dusty || (dust && dust->EmissionRate() > 0.0f);
        EXPECT_EQ(dusty, c.dust) << "layer " << c.layer;
    }
}

TEST(CarController, CarsThreeAndFiveStandOnTheirMiddleAndFrontWheels) {
    struct Case {
        int car;
        bool grounded;
    };
    for (Case c : {Case{3, true}, Case{5, true}, Case{2, false}}) {
        // The ground starts just behind the middle wheel, so the rear wheel hangs over nothing.
        CarFixture f(c.car, false, {{-0.3f, -0.4f}, {400, -0.4f}});
        CarController& car = *f.car;
        const size_t n = car.wheelRigidbodies.size();
        // Stand the car so that every wheel is just above the ground line, and look once.
        const float lowest = car.wheelRigidbodies[0]->Position().y - car.wheelColliders[0]->Radius();
        // Wheel 0 is the rear one. With three wheels at, say, -1, 0 and 1, the shift is -0.3 + 0.5
        // = 0.2: the rear wheel lands at -0.8 and the next at 0.2, on either side of the edge at
        // -0.3. Otherwise the rear wheel is put 0.8 behind the edge.
        const float rearX = car.wheelRigidbodies[0]->Position().x;
        const float nextX = car.wheelRigidbodies[1]->Position().x;
        // The ground's edge lies halfway between the rear wheel and the next one.
        const float shift = n == 3 ? -0.3f - (rearX + nextX) * 0.5f : -0.3f - rearX - 0.8f;
        car.PlaceAt(car.GetTransform().Position().XY() + Vec2{shift, -0.4f - lowest});
        // One frame is enough for the ground check; with more, the unsupported rear would begin to
        // drop and change the answer.
        f.engine.Frames(1);
        EXPECT_EQ(car.isGrounded, c.grounded) << "car " << c.car;
        if (c.grounded) { EXPECT_GT(car.carDirection.x, 0.5f); }
    }
}

TEST(CarController, TheEngineFadesInAndItsPitchFollowsTheSpeedBothWays) {
    CarFixture f;
    // Settle is not used, because the fade is timed from the moment the car is made.
    f.engine.Seconds(0.7f);  // the engine fades in from the car's start
    EXPECT_NEAR(f.car->engineSound.Volume(), f.car->engineVolume, 1e-3f);
    EXPECT_TRUE(f.car->engineSound.IsPlaying());
    struct Case {
        float vx;
        float pitch;
    };
    // The pitch is 0.8 at rest and changes by 0.3 times the share of top speed, with its sign:
    // half speed backwards gives 0.8 - 0.15 = 0.65, half speed forwards 0.95.
    for (Case c : {Case{-0.5f, 0.65f}, Case{0.0f, 0.8f}, Case{0.5f, 0.95f}}) {
        f.car->_rigidbody2D->SetVelocity({c.vx * f.car->maxSpeed, 0.0f});
        f.car->FixedUpdate();
        EXPECT_NEAR(f.car->engineSound.Pitch(), c.pitch, 1e-4f) << c.vx;
    }
    f.car->StopCar();
    f.engine.Seconds(0.7f);
    EXPECT_NEAR(f.car->engineSound.Volume(), 0.0f, 1e-3f);
    EXPECT_FALSE(f.car->engineSound.IsPlaying());  // stopped when the fade-out ends
}

}  // namespace
}  // namespace hh
