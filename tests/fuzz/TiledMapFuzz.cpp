// Tiled maps: any bytes either read into a map or are refused with "file:line: what is wrong", and what a
// map holds can be asked for the way the stage builder asks.
#include <cmath>

#include "FuzzSupport.h"
#include "platform/files/TiledMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hh;
    // External tilesets are looked up next to the map, as for the shipped maps.
    static const std::string folder = std::string(HILLHAVOC_SOURCE_ASSETS) + "/maps";
    std::string error;
    const std::optional<TiledMap> map = TiledMap::Parse(fuzz::Text(data, size), "fuzz.tmx", folder, error);
    if (!map) {
        fuzz::Require(error.rfind("fuzz.tmx:", 0) == 0, "a refusal does not name the file");
        return 0;
    }
    (void)map->GetFloat("stage", 1.0f);
    for (const TiledMap::ObjectLayer& layer : map->Layers()) {
        fuzz::Require(map->FindLayer(layer.name) != nullptr, "a layer cannot be found by its name");
        for (const TiledMap::Object& o : layer.objects) {
            fuzz::Require(std::isfinite(o.position.x) && std::isfinite(o.position.y), "an object off the map");
            for (const Vec2& p : o.polyline)
                fuzz::Require(std::isfinite(p.x) && std::isfinite(p.y), "a point off the map");
            for (const auto& [key, value] : o.properties) {
                (void)o.GetFloat(key, 0.0f);
                (void)o.GetInt(key, 0);
                (void)o.GetBool(key, false);
            }
            (void)map->ObjectsOfType(o.type);
            (void)map->FindObject(o.name);
        }
    }
    return 0;
}
