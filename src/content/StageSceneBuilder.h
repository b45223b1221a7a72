#pragma once
#include <string>

namespace hh {

class Scene;

// Builds a stage scene from its Tiled map (assets/maps/<scene>.tmx): terrain, start and finish, the left
// wall, scenery, backdrop, camera, the car loader and the run controller with its interface. A map that
// cannot be read is reported with its file and problem, and a flat stand-in section is built instead.
void BuildStageScene(Scene& scene, const std::string& sceneName);

}  // namespace hh
