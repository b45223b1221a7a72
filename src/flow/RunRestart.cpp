/*
 * Reloads the active scene and leaves a one-shot flag for the run that follows. The flag is
 * static, so it outlives the scene being replaced, and TakeRestarted clears it as it reads it.
 */
#include "flow/RunRestart.h"

#include <string>

#include "core/GameData.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/ui/UIEventSystem.h"

namespace hh {

void RunRestart::Restart() {
    SceneManager* scenes = SceneManager::Current();
    if (!scenes || !scenes->ActiveScene()) return;
    Time::SetTimeScale(1.0f);
    // Fingers on the old scene's buttons must not hold the new scene's.
    UIEventSystem::Instance().CancelAll();
    // Set only past the early return, so a restart that could not happen leaves no flag behind.
    restarted_ = true;
    scenes->ReloadActiveScene();
}

bool RunRestart::TakeRestarted() {
    const bool was = restarted_;
    restarted_ = false;
    return was;
}

bool RunRestart::RetryOffered() {
    if (GameData::ShowTutorial()) return false;
    const SceneManager* scenes = SceneManager::Current();
    const Scene* active = scenes ? scenes->ActiveScene() : nullptr;
    // Level 2, section 3 gives "lvl_2_3".
    const std::string current = "lvl_" + std::to_string(GameData::ActualLevelId()) + "_" +
                                std::to_string(GameData::ActualSectionId());
    return active && active->Name() == current;
}

}  // namespace hh
