/*
 * Loads progress and coins into memory whenever a bootstrap object wakes, and turns the current
 * stage and section into the scene name that PlayGame hands to the scene loader.
 */
#include "flow/GameController.h"

#include "core/CoinManager.h"
#include "core/GameData.h"
#include "flow/SceneController.h"
#include "platform/scene/GameObject.h"
#include "platform/os/Log.h"

namespace hh {

void GameController::Awake() {
    // The flag is static, so it outlasts the scene and only the first object to wake is kept
    // alive.
    if (!created) {
        // A later bootstrap object is neither kept nor removed: it lives and dies with its scene.
        Object().SetKeepAlive();
        created = true;
    }
    GameData::LoadGameData();
    CoinManager::LoadCoins();
    CoinManager::GrantFirstStartCoins();
}

std::string GameController::CurrentStageSceneName() {
    if (GameData::ShowTutorial()) return "lvl_tutorial";
    // Stage 2 with section 3 gives "lvl_2_3".
    return "lvl_" + std::to_string(GameData::ActualLevelId()) + "_" + std::to_string(GameData::ActualSectionId());
}

void GameController::PlayGame() {
    const std::string scene = CurrentStageSceneName();
    Log::Info("play " + scene + " with car " + std::to_string(GameData::ActualCarIndex()));
    SceneController::LoadScene(scene, LoadingScene::MenuToGame);
}

void GameController::ResetFlags() { created = isLevelUp = firstTimeFinish = false; }

}  // namespace hh
