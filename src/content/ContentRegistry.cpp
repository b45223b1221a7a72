/*
 * Ties each scene name to the function that fills that scene, so that the scene manager can build
 * it by name.
 */
#include "content/ContentRegistry.h"

#include "content/FlowScenes.h"
#include "content/GarageSceneBuilder.h"
#include "content/StageSceneBuilder.h"
#include "platform/scene/SceneManager.h"

namespace hh {

void RegisterGameScenes(SceneManager& scenes) {
    // The splash opens the game; the stage and garage scenes register here as they are built.
    scenes.Register("splash", BuildSplashScene);
    scenes.Register("menu", BuildGarageScene);
    scenes.Register("menuToGameLoadingScene", BuildLoadingScene);
    scenes.Register("gameToMenuLoadingScene", BuildLoadingScene);
    scenes.Register("lvl_tutorial", [](Scene& s) { BuildStageScene(s, "lvl_tutorial"); });
    for (int stage = 1; stage <= 6; ++stage)
        for (int section = 1; section <= 3; ++section) {
            const std::string name = "lvl_" + std::to_string(stage) + "_" + std::to_string(section);
            // The name is captured by value: the loop's string ends with each pass, and a builder
            // run later would find a reference dangling.
            scenes.Register(name, [name](Scene& s) { BuildStageScene(s, name); });
        }
}

// Must match a name registered above.
std::string FirstSceneName() { return "splash"; }

}  // namespace hh
