/*
 * Loads each shipped map and checks it against what the game expects of it, including the section
 * lengths in GameData. One loop covers all scenes, and the scene's name is attached to every
 * failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "platform/files/TiledMap.h"

namespace hh {
namespace {

// The shipped maps as the game's own reader sees them: every stage scene has its map, the ground and the
// markers the scene builder needs, the finish one section length from the start, and links between
// objects that point at objects of the right type.
std::vector<std::string> SceneNames() {
    // The tutorial and six stages of three sections: 19 names.
    std::vector<std::string> names{"lvl_tutorial"};
    for (int stage = 1; stage <= 6; ++stage)
        for (int section = 1; section <= 3; ++section)
            names.push_back("lvl_" + std::to_string(stage) + "_" + std::to_string(section));
    return names;
}

TEST(StageMaps, EveryStageSceneHasAMapTheBuilderCanUse) {
    for (const std::string& scene : SceneNames()) {
        SCOPED_TRACE(scene);
        std::string error;
        auto map = TiledMap::Load(std::string(HILLHAVOC_SOURCE_ASSETS) + "/maps/" + scene + ".tmx", error);
        // An ASSERT leaves the whole test, so the scenes after a map that does not load are not
        // checked in that run.
        ASSERT_TRUE(map) << error;

        const auto terrain = map->ObjectsOfType("Terrain");
        // These have to be ASSERTs, since the first element is used right after.
        ASSERT_EQ(terrain.size(), 1u);
        ASSERT_GE(terrain[0]->polyline.size(), 2u);
        const auto start = map->ObjectsOfType("Start");
        const auto finish = map->ObjectsOfType("Finish");
        ASSERT_EQ(start.size(), 1u);
        ASSERT_EQ(finish.size(), 1u);
        EXPECT_GT(finish[0]->size.y, 0.0f);

        const int stage = static_cast<int>(map->GetFloat("stage", 0.0f));
        // The fallback of -1 keeps a map without the property from passing as the tutorial, whose
        // section is 0.
        const int section = static_cast<int>(map->GetFloat("section", -1.0f));
        const float run = finish[0]->position.x - start[0]->position.x;
        if (scene == "lvl_tutorial") {
            EXPECT_EQ(section, 0);
            EXPECT_GE(run, 220.0f);
            EXPECT_LE(run, 300.0f);
            EXPECT_EQ(map->ObjectsOfType("TurboTutorialTrigger").size(), 1u);
        } else {
            EXPECT_EQ(scene, "lvl_" + std::to_string(stage) + "_" + std::to_string(section));
            // Maps and scene names count from 1, GameData from 0: lvl_1_1 is compared with
            // GetSectionDistance(0, 0).
            EXPECT_NEAR(run, GameData::GetSectionDistance(stage - 1, section - 1), 0.01f);
            EXPECT_TRUE(map->ObjectsOfType("TurboTutorialTrigger").empty());
        }

        // Filled from all layers before any link is followed, because a marker and its target may
        // lie in different layers.
        std::map<int, std::string> typeOfId;
        for (const auto& layer : map->Layers())
            for (const auto& object : layer.objects) typeOfId[object.id] = object.type;
        for (const auto* marker : map->ObjectsOfType("ObstacleId")) {
            // A marker without the property looks up 0, and an id not in the map yields an empty
            // type, so a dangling link fails the comparison.
            EXPECT_EQ(typeOfId[marker->GetInt("spawner", 0)], "CrateStack") << "marker " << marker->id;
            const std::string obstacle = marker->Get("obstacle");
            EXPECT_TRUE(obstacle == "crate" || obstacle == "woodPlank" || obstacle == "barrel") << obstacle;
        }
        for (const auto* trigger : map->ObjectsOfType("HangingZombieTrigger"))
            EXPECT_EQ(typeOfId[trigger->GetInt("hangingZombie", 0)], "HangingZombie") << "trigger " << trigger->id;
        // The layer is optional. Where it exists, rfind from position 0 tests the start of the
        // path: with stage 3 it must be "../sprites/scenery/stage3/".
        if (const auto* scenery = map->FindLayer("scenery")) {
            for (const auto& object : scenery->objects)
                EXPECT_EQ(object.image.rfind("../sprites/scenery/stage" + std::to_string(stage) + "/", 0), 0u)
                    << object.image;
        }
    }
}

}  // namespace
}  // namespace hh
