/*
 * Checks the bar that shows the whole stage while only one of its sections is driven. The fixture
 * builds a small scene by hand, with level, car, canvas and markers, and starts the interface once
 * everything is linked. The test then compares the fixed marks with the section lengths, moves the
 * car and lets a frame pass before reading fill and marker.
 */
#include "ui/level/DistanceBar.h"

#include <gtest/gtest.h>

#include "core/GameData.h"
#include "flow/LevelController.h"
#include "platform/ui/Canvas.h"
#include "platform/scene/GameObject.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "support/EngineHarness.h"
#include "ui/level/LevelUIController.h"
#include "vehicle/CarController.h"

namespace hh {
namespace {

// The distance bar of a stage run, driven by the interface: 600 units wide, three tents, a car that the
// test moves.
struct BarFixture {
    test::EngineHarness engine;
    MemorySettingsStore store;
    LevelUIController* ui = nullptr;
    DistanceBar* bar = nullptr;
    GameObject* car = nullptr;
    BarFixture(int stage, int section, float best) {
        // GameData is static, so it is pointed at this store before the setters below put the
        // run's values in place.
        GameData::UseStore(store);
        GameData::SetShowTutorial(false);
        GameData::SetActualLevelId(stage);
        GameData::SetActualSectionId(section);
        GameData::SetBestDistance(best, stage, section);
        Scene& scene = engine.EmptyScene();
        GameObject& start = scene.CreateObject("start");
        car = &scene.CreateObject("car");
        // Created inactive, so that startPosition is set before the level becomes active.
        GameObject& levelObject = scene.CreateObject("level", nullptr, false);
        auto& level = levelObject.AddComponent<LevelController>();
        level.startPosition = &start.GetTransform();
        levelObject.SetActive(true);
        level.carController = &car->AddComponent<CarController>();

        // The canvas too stays inactive until the bar has its fill image and markers.
        GameObject& canvas = scene.CreateObject("canvas", nullptr, false);
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& barObject = scene.CreateObject("bar", &canvas);
        auto& barRect = barObject.AddComponent<RectTransform>();
        barRect.SetSize({600.0f, 20.0f});
        auto& fill = barObject.AddComponent<UIImage>();
        fill.SetType(UIImageType::Filled);
        ui = &canvas.AddComponent<LevelUIController>();
        bar = &canvas.AddComponent<DistanceBar>();
        ui->distance = bar;
        bar->distanceBar = &fill;
        auto marker = [&](const char* name) {
            GameObject& m = scene.CreateObject(name, &barObject);
            auto& r = m.AddComponent<RectTransform>();
            // Anchored to the middle of the left edge, so a marker's x is its distance from the
            // start of the bar, 0 to 600.
            r.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
            return &r;
        };
        // The order counts: tent 0 marks the end of the first section, tent 2 the end of the
        // stage.
        for (const char* name : {"tent0", "tent1", "tent2"}) bar->distanceBarTents.push_back(marker(name));
        bar->distanceBarActualDistanceMarker = marker("car");
        bar->bestDistanceMarker = marker("best");
        canvas.SetActive(true);
        level.levelUIController = ui;
        ui->run = &level;
        // Last, because the level and the interface must already know each other.
        ui->Init();
    }
};

TEST(DistanceBar, SplitsTheStageIntoItsSectionsAndFillsAsTheCarDrives) {
    // Stage 1: 448, 691 and 984 units, 2123 in all.
    BarFixture f(1, 2, 400.0f);
    const float w = 600.0f, s = 2123.0f;
    // With these lengths the tents stand at about 126.6, 321.9 and 600.
    EXPECT_NEAR(f.bar->distanceBarTents[0]->AnchoredPosition().x, w * 448 / s, 1e-3f);
    EXPECT_NEAR(f.bar->distanceBarTents[1]->AnchoredPosition().x, w * (448 + 691) / s, 1e-3f);
    EXPECT_NEAR(f.bar->distanceBarTents[2]->AnchoredPosition().x, w, 1e-3f);
    // In section 2 the bar starts filled by the finished first section, 448 / 2123 or about 0.211.
    EXPECT_NEAR(f.bar->startFillAmount, 448 / s, 1e-5f);
    EXPECT_NEAR(f.bar->sectionLevelBarLengthRate, 691 / s, 1e-5f);
    const float segment = w * 691 / s;
    // The best distance counts from the start of its own section: 400 of 691 units cover about
    // 113.1 of the segment's 195.3, and with the 126.6 before it the marker stands near 239.7.
    EXPECT_NEAR(f.bar->bestDistanceMarker->AnchoredPosition().x, segment / 691 * 400 + w * 448 / s, 1e-3f);

    struct Case {
        float carX;
        float fill;
    };
    // At 250 the fill is 698 / 2123, about 0.329. Behind the start and past the end it stays
    // within the current section, so 5000 gives 1139 / 2123 and not a full bar.
    for (Case c : {Case{250.0f, (448 + 250) / s}, Case{-30.0f, 448 / s}, Case{5000.0f, (448 + 691) / s}}) {
        f.car->GetTransform().SetPosition(Vec2{c.carX, 0.0f});
        f.engine.Frames(1);
        EXPECT_NEAR(f.bar->distanceBar->FillAmount(), c.fill, 1e-5f) << c.carX;
        EXPECT_NEAR(f.bar->distanceBarActualDistanceMarker->AnchoredPosition().x, c.fill * w, 1e-3f);
    }
}

}  // namespace
}  // namespace hh
