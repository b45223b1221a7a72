#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Prefab.h"
#include "platform/files/TiledMap.h"
#include "platform/math/Vec2.h"

namespace hh {

class Scene;

// One pre-cut fragment of an obstacle picture.
struct ObstaclePartLayout {
    std::string picture;  // path under sprites/, e.g. "obstacles/crate_wood_1.png"
    Vec2 offset;          // from the whole picture's centre to the fragment's centre, world units, y up
    Vec2 size;            // world units
};

// The fragment table (sprites/obstacles/parts.txt) by whole picture path, e.g. "obstacles/crate_wood.png".
using ObstaclePartsTable = std::map<std::string, std::vector<ObstaclePartLayout>>;

// Reads lines "<fragment> <whole picture> <offset x> <offset y> <width> <height>"; '#' starts a comment.
// A bad line is logged with the file and line number and skipped.
ObstaclePartsTable ParseObstacleParts(const std::string& text, const std::string& fileName);
// The game's table, read once.
const ObstaclePartsTable& ObstacleParts();

// Crate kinds: picture per kind and the weight-table index of each kind's crates.
struct CrateKind {
    const char* picture;
    int weightId;
};
const std::vector<CrateKind>& CrateKinds();
// The crate kinds each stage (1 to 6) may use.
const std::vector<int>& StageCrateKinds(int stage);

// Templates of the stage's obstacles, on the obstacle layer, their fragments on the debris layer.
// picture is a path under sprites/ ("obstacles/crate_wood.png"); weightId picks the crate's weight factor.
Prefab CrateTemplate(const std::string& picture, int weightId);
// Plank 1 is the long plank, plank 2 the short one, in the stage's material.
Prefab PlankTemplate(int stage, int plankNumber);
// The stage's explosive barrel (the toxic one from stage 5 on).
Prefab BarrelTemplate(int stage);

// The pools, crate stacks with their markers, and lone barrels of a stage map's objects (types CrateStack,
// ObstacleId and Barrel). mapFile names the map in log lines about objects that are wrong.
void BuildStageObstacles(Scene& scene, int stage, const std::vector<TiledMap::Object>& objects,
                         const std::string& mapFile);

}  // namespace hh
