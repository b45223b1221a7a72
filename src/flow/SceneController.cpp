#include "flow/SceneController.h"

#include "platform/os/Log.h"
#include "platform/scene/SceneManager.h"

namespace hh {

void SceneController::LoadScene(const std::string& target, LoadingScene loadingScene) {
    // Background loads run at high priority from here on; our loader thread has no priority to raise.
    SceneController::sceneToLoad = target;
    SceneManager* scenes = SceneManager::Current();
    if (!scenes) return;
    switch (loadingScene) {
        case LoadingScene::MenuToGame: scenes->LoadScene(menuToGameLoadingScene); break;
        case LoadingScene::GameToMenu: scenes->LoadScene(gameToMenuLoadingScene); break;
        default: break;
    }
}

}  // namespace hh
