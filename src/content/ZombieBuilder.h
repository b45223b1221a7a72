#pragma once
#include <string>
#include <vector>

#include "platform/anim/SkeletonData.h"
#include "platform/files/TiledMap.h"

namespace hh {

class Scene;
class Zombie;

// Makes the zombies a stage map places, from the bodies in assets/sprites/zombies/<body>.skel. Each stands
// asleep (no physics, no animation) until the camera first sees it.
class ZombieBuilder {
public:
    // The map object types that are zombies (not their triggers).
    static bool IsZombieType(const std::string& type);
    // One zombie for a map object; null for a type that is not a zombie.
    static Zombie* Build(Scene& scene, const TiledMap::Object& place);
    // Every zombie of a map and the triggers that drop the hanging ones.
    static void BuildAll(Scene& scene, const std::vector<TiledMap::Object>& objects);
    // A body by name ("small", "big", "boss"), read once.
    static SkeletonDataPtr Body(const std::string& name);
    // Weights from "3,1,1"; empty or bad text gives one weight per skin (bad text is logged).
    static std::vector<int> ParseSkinWeights(const std::string& text, size_t skins, const std::string& where);
    // Lets barrels hit the zombies in reach.
    static void ConnectHazards();
};

}  // namespace hh
