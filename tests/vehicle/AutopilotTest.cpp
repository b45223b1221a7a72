#include "vehicle/Autopilot.h"

#include <gtest/gtest.h>

#include "CarFixture.h"
#include "core/PhysicsLayers.h"
#include "platform/physics/BoxCollider2D.h"
#include "ui/level/LevelUIController.h"

namespace hh {
namespace {

using test::CarFixture;

// The bot at the wheel of the fixture's car, pressing the interface's buttons as a player does.
struct BotFixture : CarFixture {
    explicit BotFixture(std::vector<Vec2> ground = {{-50, 0}, {400, 0}}) : CarFixture(0, false, std::move(ground)) {
        GameObject& interface = engine.scenes.ActiveScene()->CreateObject("LevelUI");
        ui = &interface.AddComponent<LevelUIController>();
        ui->run = level;
        auto& bot = interface.AddComponent<Autopilot>();
        bot.screen = ui;
        bot.run = level;
    }
    // Runs until the run is over or the bound of game time is reached; the seconds it took.
    float RunUntilOver(float bound) {
        float t = 0.0f;
        for (; t < bound && !LevelController::gameLost; t += 0.1f) engine.Seconds(0.1f);
        return t;
    }
    LevelUIController* ui = nullptr;
};

TEST(Autopilot, HoldsTheGasOnTheGroundLetsGoInTheAirAndLevelsTheCarForTheLanding) {
    BotFixture f;
    f.engine.Seconds(3.0f);
    ASSERT_TRUE(f.car->isGrounded);
    EXPECT_EQ(f.car->direction, 1);
    EXPECT_EQ(f.car->torqueDirection, 0);

    // Thrown up with the nose high: off the gas, tilted forward toward the flat road.
    f.car->PlaceAt(f.car->GetTransform().Position().XY() + Vec2{0.0f, 12.0f});
    f.car->_rigidbody2D->SetRotation(35.0f);
    f.engine.Frames(3);
    EXPECT_FALSE(f.car->isGrounded);
    EXPECT_EQ(f.car->direction, 0);
    EXPECT_EQ(f.car->torqueDirection, -1);

    f.engine.Seconds(4.0f);  // down again, level, back on the gas
    EXPECT_TRUE(f.car->isGrounded);
    EXPECT_EQ(f.car->direction, 1);
    EXPECT_NEAR(f.car->Angle() > 180.0f ? f.car->Angle() - 360.0f : f.car->Angle(), 0.0f, 8.0f);
}

TEST(Autopilot, LetsGoOfEveryControlWhenTheCarCanNoLongerMoveSoTheRunEnds) {
    struct Case {
        const char* what;
        float fuel;
        bool wall;
    };
    // A car without a turbo keeps its tilt controls for the whole run: a bot that kept tapping them
    // would keep the slow rule from ever ending the run.
    for (Case c : {Case{"a dry tank on the flat", 1.0f, false}, Case{"a full tank against a wall", 100.0f, true}}) {
        BotFixture f;
        if (c.wall) {
            GameObject& wall = f.engine.scenes.ActiveScene()->CreateObject("wall");
            wall.SetLayer(PhysicsLayers::kGround);
            wall.GetTransform().SetPosition(Vec2{6.0f, 5.0f});
            wall.AddComponent<BoxCollider2D>().SetSize({1.0f, 10.0f});
        }
        f.car->fuelAmount = c.fuel;
        EXPECT_LT(f.RunUntilOver(120.0f), 60.0f) << c.what;
        EXPECT_TRUE(LevelController::gameLost) << c.what;
    }
}

}  // namespace
}  // namespace hh
