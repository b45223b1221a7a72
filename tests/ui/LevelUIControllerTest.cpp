/*
 * Checks the level screen's two display calculations: the angle of a gauge hand and the distance
 * bar of a stage. The hand test calls a static function with plain numbers and needs no scene. The
 * bar test builds a small scene by hand, lets the controller's Init place the tents and the
 * best-distance marker, then moves the car and runs a frame to see the fill and the car's marker
 * follow.
 */
#include "ui/level/LevelUIController.h"

#include <gtest/gtest.h>

#include "core/GameData.h"
#include "flow/LevelController.h"
#include "platform/ui/Canvas.h"
#include "platform/scene/GameObject.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "support/EngineHarness.h"
#include "vehicle/CarController.h"

namespace hh {
namespace {

TEST(LevelUIController, HandsSweepFromLeftAtEmptyToRightAtFull) {
    struct Case {
        std::array<float, 2> angles;
        float maximum;  // what a full sweep stands for
        float value;
        float expected;
    };
    const Case cases[] = {
        {{100.0f, -100.0f}, 50.0f, 50.0f, -100.0f}, {{100.0f, -100.0f}, 50.0f, 25.0f, 0.0f},
        {{100.0f, -100.0f}, 50.0f, 0.0f, 100.0f},   {{100.0f, -100.0f}, 50.0f, 80.0f, -100.0f},
        {{120.0f, -120.0f}, 120.0f, 22.0f, 76.0f},  {{120.0f, -120.0f}, 120.0f, 200.0f, -120.0f},
    };
    for (const Case& c : cases) {
        // Degrees per unit of value: 200 / 50 = 4, so 25 gives 100 - 4 * 25 = 0, and 240 / 120 = 2
        // turns 22 into 120 - 44 = 76. Values above the maximum, 80 and 200 here, stop at the
        // right end.
        const float unit = (std::fabs(c.angles[0]) + std::fabs(c.angles[1])) / c.maximum;
        EXPECT_NEAR(LevelUIController::HandAngle(c.angles, unit, c.value), c.expected, 1e-4f) << c.value;
    }
}

// The distance bar of a stage run: 600 units wide, three tents, a car that the test moves.
struct BarFixture {
    test::EngineHarness engine;
    MemorySettingsStore store;
    LevelUIController* ui = nullptr;
    GameObject* car = nullptr;
    BarFixture(int stage, int section, float best) {
        // The store comes first, so anything the setters below save lands in this fixture's
        // memory.
        GameData::UseStore(store);
        GameData::SetShowTutorial(false);
        GameData::SetActualLevelId(stage);
        GameData::SetActualSectionId(section);
        GameData::SetBestDistance(best, stage, section);
        Scene& scene = engine.EmptyScene();
        GameObject& start = scene.CreateObject("start");
        car = &scene.CreateObject("car");
        // Created inactive so that startPosition is set before the component comes alive.
        GameObject& levelObject = scene.CreateObject("level", nullptr, false);
        auto& level = levelObject.AddComponent<LevelController>();
        level.startPosition = &start.GetTransform();
        levelObject.SetActive(true);
        level.carController = &car->AddComponent<CarController>();

        GameObject& canvas = scene.CreateObject("canvas", nullptr, false);
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& bar = scene.CreateObject("bar", &canvas);
        auto& barRect = bar.AddComponent<RectTransform>();
        barRect.SetSize({600.0f, 20.0f});
        auto& fill = bar.AddComponent<UIImage>();
        fill.SetType(UIImageType::Filled);
        ui = &canvas.AddComponent<LevelUIController>();
        ui->distanceBar = &fill;
        auto marker = [&](const char* name) {
            GameObject& m = scene.CreateObject(name, &bar);
            auto& r = m.AddComponent<RectTransform>();
            // Both anchors sit on the bar's left edge, so a marker's x is its distance from there,
            // 0 to 600.
            r.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
            return &r;
        };
        for (const char* name : {"tent0", "tent1", "tent2"}) ui->distanceBarTents.push_back(marker(name));
        ui->distanceBarActualDistanceMarker = marker("car");
        ui->bestDistanceMarker = marker("best");
        canvas.SetActive(true);
        level.levelUIController = ui;
        // Init places the markers, so it comes after the bar, the tents and the level are wired
        // up.
        ui->Init();
    }
};

TEST(LevelUIController, TheDistanceBarSplitsTheStageIntoItsSections) {
    // Stage 1: 448, 691 and 984 units, 2123 in all.
    BarFixture f(1, 2, 400.0f);
    const float w = 600.0f, s = 2123.0f;
    EXPECT_NEAR(f.ui->distanceBarTents[0]->AnchoredPosition().x, w * 448 / s, 1e-3f);
    EXPECT_NEAR(f.ui->distanceBarTents[1]->AnchoredPosition().x, w * (448 + 691) / s, 1e-3f);
    EXPECT_NEAR(f.ui->distanceBarTents[2]->AnchoredPosition().x, w, 1e-3f);
    // Section 2 begins where section 1 ends: 448 / 2123 is about 0.211 of the bar, and its own
    // share is 691 / 2123, about 0.325.
    EXPECT_NEAR(f.ui->startFillAmount, 448 / s, 1e-5f);
    EXPECT_NEAR(f.ui->sectionLevelBarLengthRate, 691 / s, 1e-5f);
    const float segment = w * 691 / s;
    // The best distance counts from the section's start: 400 units are about 113 of the bar's 600,
    // added to the 126.6 of section 1.
    EXPECT_NEAR(f.ui->bestDistanceMarker->AnchoredPosition().x, segment / 691 * 400 + w * 448 / s, 1e-3f);

    struct Case {
        float carX;
        float fill;
    };
    // 250 units in gives 698 / 2123. A car behind the start or far past the end keeps the fill
    // within its section, from 448 / 2123 to 1139 / 2123.
    for (Case c : {Case{250.0f, (448 + 250) / s}, Case{-30.0f, 448 / s}, Case{5000.0f, (448 + 691) / s}}) {
        f.car->GetTransform().SetPosition(Vec2{c.carX, 0.0f});
        f.engine.Frames(1);
        EXPECT_NEAR(f.ui->distanceBar->FillAmount(), c.fill, 1e-5f) << c.carX;
        EXPECT_NEAR(f.ui->distanceBarActualDistanceMarker->AnchoredPosition().x, c.fill * w, 1e-3f);
    }
}

}  // namespace
}  // namespace hh
