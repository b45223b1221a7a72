// A stage scene built from a Tiled map, as the game builds it, on a headless engine: the bot drives a few
// frames of it and the scene is unloaded. Maps the loader refuses give the flat stand-in section, which
// does not depend on the input, so they are left to the map target.
#include <filesystem>

#include "FuzzSupport.h"
#include "content/StageSceneBuilder.h"
#include "core/GameData.h"
#include "core/PhysicsLayers.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/files/Resources.h"
#include "platform/files/TiledMap.h"
#include "support/EngineHarness.h"
#include "vehicle/Autopilot.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 10;
// Larger maps take longer than a fuzz input should; the shipped sections have a few hundred objects.
constexpr std::size_t kMostObjects = 400;

// An assets folder like the shipped one whose maps folder holds the map under test next to the shipped
// tilesets.
fs::path StageAssets() {
    const fs::path shipped = HILLHAVOC_SOURCE_ASSETS;
    const fs::path assets = hh::fuzz::ScratchDir() / "assets";
    fs::create_directories(assets / "maps");
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "maps") fs::create_symlink(entry.path(), assets / entry.path().filename());
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped / "maps"))
        if (entry.path().extension() == ".tsx")
            fs::create_symlink(entry.path(), assets / "maps" / entry.path().filename());
    hh::Resources::SetAssetsDir(assets.string());
    return assets / "maps";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hh;
    static const fs::path maps = StageAssets();
    const std::string xml = fuzz::Text(data, size);
    std::string error;
    const std::optional<TiledMap> map = TiledMap::Parse(xml, "lvl_1_1.tmx", maps.string(), error);
    if (!map) return -1;
    std::size_t objects = 0;
    for (const TiledMap::ObjectLayer& layer : map->Layers()) objects += layer.objects.size();
    if (objects > kMostObjects) return -1;
    fuzz::WriteFile(maps / "lvl_1_1.tmx", xml);

    MemorySettingsStore store;
    store.SetInt("showTutorial", 0);
    GameData::ResetToInitialValues();
    GameData::UseStore(store);
    Autopilot::enabledForRuns = true;
    {
        test::EngineHarness engine;
        PhysicsLayers::ApplyCollisionMatrix();
        engine.scenes.Register("lvl_1_1", [](Scene& s) { BuildStageScene(s, "lvl_1_1"); });
        engine.scenes.LoadSceneNow("lvl_1_1");
        engine.Frames(kFrames);
        engine.scenes.UnloadEverything();
    }
    Time::Reset();
    return 0;
}
