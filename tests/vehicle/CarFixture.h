#pragma once
#include <array>
#include <vector>

#include "content/CarBuilder.h"
#include "content/CarTemplate.h"
#include "core/CoinManager.h"
#include "core/GameData.h"
#include "core/PhysicsLayers.h"
#include "flow/LevelController.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EngineHarness.h"
#include "vehicle/CarController.h"
#include "vehicle/CarLoader.h"

namespace hh::test {

// A stage in miniature: ground on the wheels' layer, the car loader and a run controller that makes and
// sets up the selected car at the start point. The progress store is in memory, the tutorial done.
class CarFixture {
public:
    using Levels = std::array<int, 8>;
    explicit CarFixture(int carIndex = 0, bool tutorial = false, std::vector<Vec2> ground = {{-50, 0}, {400, 0}},
                        Levels levels = {}) {
        GameData::UseStore(store);
        GameData::SetShowTutorial(tutorial);
        GameData::SetActualCarIndex(carIndex);
        GameData::SetUpgradeLevels(carIndex, levels);
        Scene& scene = engine.EmptyScene();
        GameObject& groundObject = scene.CreateObject("ground");
        groundObject.SetLayer(PhysicsLayers::kGround);
        groundObject.AddComponent<EdgeCollider2D>().SetPoints(std::move(ground));

        GameObject& loaderObject = scene.CreateObject("CarLoader", nullptr, false);
        auto& loader = loaderObject.AddComponent<CarLoader>();
        SetCarTemplates(loader);
        loaderObject.SetActive(true);

        GameObject& start = scene.CreateObject("start");
        start.GetTransform().SetPosition(Vec2{0.0f, 1.1f});
        GameObject& levelObject = scene.CreateObject("LevelController", nullptr, false);
        level = &levelObject.AddComponent<LevelController>();
        level->startPosition = &start.GetTransform();
        levelObject.SetActive(true);
        car = level->carController;
    }

    // Lets the car settle on its suspension before a test drives it.
    void Settle() { engine.Seconds(1.0f); }

    test::EngineHarness engine;
    MemorySettingsStore store;
    LevelController* level = nullptr;
    CarController* car = nullptr;
};

}  // namespace hh::test
