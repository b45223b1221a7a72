/*
 * Returns the process-wide state to its starting values, the engine's first and then the game's
 * own, by calling each owner's reset or by clearing its static fields directly.
 */
#include "flow/ProcessState.h"

#include "core/CoinManager.h"
#include "core/GameData.h"
#include "flow/GameController.h"
#include "flow/LevelController.h"
#include "flow/RunRecorder.h"
#include "flow/RunRestart.h"
#include "flow/SceneController.h"
#include "platform/engine/EngineState.h"
#include "text/LocalizationManager.h"
#include "text/TextManager.h"
#include "vehicle/Autopilot.h"

namespace hh {

void ProcessState::ResetAll() {
    EngineState::ResetAll();
    GameData::ResetToInitialValues();
    GameData::ForgetStore();
    CoinManager::ResetToInitialValues();
    TextManager::Reset();
    LocalizationManager::ClearLanguageOverride();
    LocalizationManager::SetSystemLanguageQuery({});
    LevelController::ResetRunResults();
    // Two of these flags refer to ProgressNews, so its news is cleared as well.
    GameController::ResetFlags();
    RunRestart::TakeRestarted();
    SceneController::sceneToLoad.clear();
    Autopilot::enabledForRuns = false;
    Autopilot::leavesResultScreen = false;
    RunRecorder::recordFile.clear();
    // Only the pointer is dropped; the recording it pointed to is not deleted here.
    RunRecorder::replay = nullptr;
}

}  // namespace hh
