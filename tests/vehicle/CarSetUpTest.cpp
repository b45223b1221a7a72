/*
 * Builds cars through CarFixture and checks the values and equipment that construction alone gives
 * their CarController. A fixture takes a car index and, where a test needs them, a tutorial flag,
 * a list of points and eight upgrade levels. The tests change nothing on the finished car, so the
 * expected numbers follow from those arguments. The obstacle weight coefficient is read from a
 * static of LevelController because setting up a car also writes shared state.
 */
#include <gtest/gtest.h>

#include "CarFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "vehicle/Gun.h"

namespace hh {
namespace {

using test::CarFixture;

TEST(CarSetUp, TheStockPickupStartsWithItsLevelZeroValues) {
    CarFixture f(0);
    const CarController& car = *f.car;
    EXPECT_FLOAT_EQ(car.acceleration, 350.0f);
    EXPECT_FLOAT_EQ(car.fuelBurnRate, 0.45f);
    EXPECT_FLOAT_EQ(car.hillAccelerationCoef, -150.0f);
    EXPECT_FLOAT_EQ(car.accelerationToHill, 200.0f);
    EXPECT_FLOAT_EQ(car.armor, 0.4f);
    EXPECT_FLOAT_EQ(car.fuelAmount, 7.0f);
    EXPECT_FLOAT_EQ(car.maxFuelAmount, 7.0f);
    EXPECT_FLOAT_EQ(LevelController::obstacleWeightsCoef, 6.67f);
    EXPECT_FLOAT_EQ(car.maxSpeed, 17.0f);
    EXPECT_FLOAT_EQ(car.turboPower, 0.0f);
    EXPECT_FLOAT_EQ(car.turboAmount, 0.0f);
    EXPECT_FLOAT_EQ(car.maxTurboSpeed, 27.0f);
    EXPECT_FLOAT_EQ(car.slowSpeedLimit, 3.4f);
    EXPECT_TRUE(car.isEnoughTurbo);
    EXPECT_TRUE(car.isEnoughFuel);
    EXPECT_EQ(car.gun->bullets, 0);
    EXPECT_FALSE(car.gun->Object().ActiveSelf());
    EXPECT_FALSE(car.turbo->ActiveSelf());
    for (GameObject* plate : car.armors) EXPECT_FALSE(plate->ActiveSelf());
}

TEST(CarSetUp, UpgradesShowTheirEquipmentAndTheMonsterTrucksWheelsGrow) {
    struct Case {
        int car;
        float wheelScale;
    };
    // Both cars get the same eight levels, so a difference in wheel size can come only from the
    // car index.
    for (Case c : {Case{5, 1.08f}, Case{4, 1.0f}}) {
        CarFixture f(c.car, false, {{-50, 0}, {400, 0}}, {1, 2, 3, 1, 0, 0, 0, 0});
        const CarController& car = *f.car;
        EXPECT_TRUE(car.turbo->ActiveSelf());
        EXPECT_TRUE(car.gun->Object().ActiveSelf());
        EXPECT_EQ(car.gun->bullets, 6);
        for (GameObject* plate : car.armors) EXPECT_TRUE(plate->ActiveSelf());
        for (SpriteRenderer* wheel : car.wheelSRs) {
            EXPECT_EQ(wheel->GetSprite(), car.wheelSprites[1]);
            // This is a lower bound with 1e-4 of slack for float rounding, so car 5 passes from
            // 1.0799 upwards.
            EXPECT_GE(wheel->GetTransform().LocalScale().x, c.wheelScale - 1e-4f);
        }
    }
}

TEST(CarSetUp, OnlyAFullyUpgradedCarStopsBurningFuelWhenIdle) {
    const std::array<int, 8> full{8, 3, 3, 3, 8, 3, 6, 6};
    std::array<int, 8> almost = full;
    // One step down in a single entry, 5 instead of 6, is enough to bring the idle burn rate back
    // from 0 to 0.2.
    almost[7] = 5;
    for (const auto& [levels, idle] : {std::pair{full, 0.0f}, std::pair{almost, 0.2f}}) {
        CarFixture f(2, false, {{-50, 0}, {400, 0}}, levels);
        EXPECT_FLOAT_EQ(f.car->defaultFuelBurnRate, idle);
    }
}

TEST(CarSetUp, TheTutorialCarKeepsItsOwnValuesWithTheTutorialWeights) {
    CarFixture f(3, true);
    EXPECT_EQ(f.car->Object().Name(), "Buggy");
    EXPECT_FLOAT_EQ(LevelController::obstacleWeightsCoef, 3.33f);
    EXPECT_FLOAT_EQ(f.car->armor, 0.2f);
    EXPECT_FLOAT_EQ(f.car->maxSpeed, CarTemplates::Tutorial().maxSpeed);
    EXPECT_TRUE(f.car->turbo->ActiveSelf());
}

}  // namespace
}  // namespace hh
