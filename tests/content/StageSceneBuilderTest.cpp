/*
 * Builds section 1-1 from a map whose road layer has been changed and checks which physics layer
 * the ground object ends up on. A helper makes a temporary assets folder out of links to the real
 * one plus a single rewritten map, and points Resources at it. Loading the registered scene then
 * runs the builder against that folder, while a log capture shows whether the layer number was
 * refused.
 */
#include "content/StageSceneBuilder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/GameData.h"
#include "core/PhysicsLayers.h"
#include "flow/LevelController.h"
#include "platform/files/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemorySettingsStore.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace hh {
namespace {

// The game's assets with section 1-1's map replaced by one whose road is on the given layer.
class AssetsWithTerrainLayer {
public:
    explicit AssetsWithTerrainLayer(int layer) {
        // mkdtemp writes the folder's final name over the X's, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/hh-assets-XXXXXX";
        dir_ = mkdtemp(pattern);
        const std::filesystem::path real = Resources::AssetsDir();
        for (const auto& entry : std::filesystem::directory_iterator(real))
            if (entry.path().filename() != "maps")
                std::filesystem::create_directory_symlink(entry.path(), dir_ / entry.path().filename());
        // The maps folder is a real one with links to the single files inside. Were the folder
        // itself a link, writing lvl_1_1.tmx below would change the game's own map.
        std::filesystem::create_directories(dir_ / "maps");
        for (const auto& entry : std::filesystem::directory_iterator(real / "maps"))
            if (entry.path().filename() != "lvl_1_1.tmx")
                std::filesystem::create_symlink(entry.path(), dir_ / "maps" / entry.path().filename());
        std::stringstream text;
        text << std::ifstream(real / "maps" / "lvl_1_1.tmx").rdbuf();
        std::string map = text.str();
        const std::string road = "name=\"layer\" type=\"int\" value=\"9\"";
        const size_t at = map.find(road);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            map.replace(at, road.size(), "name=\"layer\" type=\"int\" value=\"" + std::to_string(layer) + "\"");
        std::ofstream(dir_ / "maps" / "lvl_1_1.tmx") << map;
        Resources::SetAssetsDir(dir_.string());
    }
    ~AssetsWithTerrainLayer() {
        Resources::SetAssetsDir("");
        // remove_all deletes the links themselves and does not follow them, so the real assets
        // stay.
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
};

// A map picks its road's layer among the road layers; any other number is named and read as the plain road.
TEST(StageSceneBuilder, TheRoadTakesTheMapsRoadLayerAndRefusesOthers) {
    struct Case {
        int mapLayer;
        int groundLayer;
        bool complains;
    };
    for (const Case c : {Case{PhysicsLayers::kDustlessGround, PhysicsLayers::kDustlessGround, false},
                         Case{PhysicsLayers::kOtherGround, PhysicsLayers::kOtherGround, false},
                         Case{PhysicsLayers::kZombies, PhysicsLayers::kGround, true}}) {
        test::EngineHarness engine;  // first: its reset puts back the assets folder
        AssetsWithTerrainLayer assets(c.mapLayer);
        test::LogCapture log;
        MemorySettingsStore store;
        GameData::ResetToInitialValues();
        LevelController::ResetRunResults();
        GameData::UseStore(store);
        GameData::SetShowTutorial(false);
        engine.scenes.Register("lvl_1_1", [](Scene& s) { BuildStageScene(s, "lvl_1_1"); });
        Scene& scene = engine.scenes.LoadSceneNow("lvl_1_1");
        GameObject* ground = scene.Find("ground");
        ASSERT_NE(ground, nullptr);
        EXPECT_EQ(ground->Layer(), c.groundLayer) << c.mapLayer;
        // Comparing both sides as truth values also fails the test when a proper road layer is
        // complained about.
        EXPECT_EQ(log.Text().find("is not a road layer") != std::string::npos, c.complains) << log.Text();
        // The engine is declared first and so destroyed last. Unloading here takes the scene down
        // while the store, the log capture and the assets folder still exist.
        engine.scenes.UnloadEverything();
    }
}

}  // namespace
}  // namespace hh
