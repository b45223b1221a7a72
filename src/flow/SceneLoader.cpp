/*
 * Runs a scene change as a coroutine: fade the overlay out, load the target while the bar follows
 * the progress, wait a moment, fade the overlay back in, then switch. The target comes from
 * SceneController::sceneToLoad, which must be set before LoadScene is called.
 */
#include "flow/SceneLoader.h"

#include <cmath>

#include "flow/SceneController.h"
#include "platform/scene/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Time.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UIImage.h"

namespace hh {

void SceneLoader::Start() {
    if (loadOnStart) LoadScene();
}

void SceneLoader::LoadScene() {
    Time::SetTimeScale(1.0f);  // undoes a pause or a slow motion the last scene left behind
    if (progressBar) progressBar->SetFillAmount(0.0f);
    // Copied now, so a later change of the shared target does not redirect this load.
    sceneToLoad = SceneController::sceneToLoad;
    if (fadeOverlay) fadeOverlay->Object().SetActive(true);
    if (SceneManager* scenes = SceneManager::Current())
        if (Scene* active = scenes->ActiveScene()) currentScene = active->Name();
    StartRoutine(LoadRoutine());
}

void SceneLoader::FadeOverlayTo(float alpha) {
    if (!fadeOverlay) return;
    // The tween holds the overlay itself and is linked to its alive token, so it does not depend
    // on this loader.
    UIImage* overlay = fadeOverlay;
    TweenService::Instance()
        .To([overlay] { return overlay->Alpha(); }, [overlay](float a) { overlay->SetAlpha(a); }, alpha, fadeDuration)
        .SetLink(overlay->AliveToken());
}

Routine SceneLoader::LoadRoutine() {
    if (progressBar) progressBar->SetFillAmount(0.0f);
    co_await WaitForFrame{};

    FadeOverlayTo(0.0f);
    SceneManager* scenes = SceneManager::Current();
    if (!scenes) co_return;
    operation = scenes->LoadSceneAsync(sceneToLoad, loadSceneMode);
    // Holds the new scene back until the closing fade has covered the screen.
    if (loadSceneMode == LoadSceneMode::Single) operation->SetAllowSceneActivation(false);
    float last = 0.0f;
    bool first = true;
    while (true) {
        if (!first && !Mathf::Approximately(operation->Progress(), last)) {
            last = operation->Progress();
            if (progressBar) progressBar->SetFillAmount(last);
        }
        first = false;
        // With activation held back, a Single load counts as ready at 0.9 progress; an Additive
        // one has to be done.
        const bool done = loadSceneMode == LoadSceneMode::Additive ? operation->IsDone()
                                                                   : operation->Progress() >= 0.9f;
        if (done) break;
        co_await WaitForFrame{};
    }
    if (progressBar) progressBar->SetFillAmount(1.0f);
    co_await WaitForSeconds{waitOnLoadEnd};

    FadeOverlayTo(1.0f);
    co_await WaitForSeconds{fadeDuration};
    // The name was stored before loading began, so it still means the old scene.
    if (loadSceneMode == LoadSceneMode::Additive) scenes->UnloadSceneAsync(currentScene);
    else operation->SetAllowSceneActivation(true);
}

}  // namespace hh
