#include "content/ContentRegistry.h"

#include "platform/SceneManager.h"

namespace hh {

void RegisterGameScenes(SceneManager& scenes) {
    // The splash opens the game; the stage and garage scenes register here as they are built.
    scenes.Register("splash", [](Scene&) {});
}

std::string FirstSceneName() { return "splash"; }

}  // namespace hh
