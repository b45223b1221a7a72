/*
 * Runs the splash from start-up settings to the first real scene. Start queues the logo's tweens,
 * and the last of them calls Leave; a press seen by Update can get there sooner through Skip.
 * Leave picks the target scene and hands it to the splash's own SceneLoader, and the leaving_ and
 * skipped_ flags keep both paths from doing so twice.
 */
#include "flow/SplashLoader.h"

#include "core/GameData.h"
#include "flow/SceneController.h"
#include "flow/SceneLoader.h"
#include "platform/os/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Time.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UIImage.h"
#include "text/TextManager.h"

namespace hh {

void SplashLoader::Awake() { TextManager::InitLanguage(GameData::Store()); }

void SplashLoader::ChooseFrameRate() {
    const bool roomy = Device::SystemMemoryMB() >= 3500;
    Time::SetTargetFrameRate(roomy ? 60 : 30);
    // Step and frame rate change together, which gives about one physics step per frame at the
    // target rate.
    Time::SetFixedDeltaTime(roomy ? 1.0f / 60.0f : 1.0f / 30.0f);
}

void SplashLoader::Start() {
    // Has to come before the logo animation, which reads the tutorial flag.
    GameData::LoadShowTutorial();
    ChooseFrameRate();
    if (quarvelLogoImg) quarvelLogoRT = quarvelLogoImg->Object().GetComponent<RectTransform>();
    StartQuarvelLogoAnimation();
}

void SplashLoader::StartQuarvelLogoAnimation() {
    if (!quarvelLogoImg) return;
    UIImage* logo = quarvelLogoImg;
    Transform* t = &logo->GetTransform();
    auto& tweens = TweenService::Instance();
    // All delays count from this call: the logo scales from 2 to 3.5 seconds, fades in from 2 to 3
    // and out from 5 to 6, and then Leave runs.
    tweens.To([t] { return t->LocalScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, Vec3{0.8f, 0.8f, 0.0f}, 1.5f)
        .SetDelay(2.0f)
        .SetLink(logo->AliveToken());
    tweens.To([logo] { return logo->Alpha(); }, [logo](float a) { logo->SetAlpha(a); }, 1.0f, 1.0f)
        .SetDelay(2.0f)
        .SetLink(logo->AliveToken());
    tutorial_ = GameData::ShowTutorial();
    tweens.To([logo] { return logo->Alpha(); }, [logo](float a) { logo->SetAlpha(a); }, 0.0f, 1.0f)
        .SetDelay(5.0f)
        .SetLink(logo->AliveToken())
        .OnComplete([this] { Leave(); });
}

void SplashLoader::Update() {
    // Unscaled time keeps the minimum in real seconds whatever the time scale is.
    shownFor_ += Time::UnscaledDeltaTime();
    if (shownFor_ >= minimumLogoSeconds && Input::Instance().AnyPressedThisFrame()) Skip();
}

void SplashLoader::Skip() {
    if (leaving_ || skipped_) return;
    skipped_ = true;
    if (!quarvelLogoImg) {
        Leave();
        return;
    }
    UIImage* logo = quarvelLogoImg;
    // Removes the queued logo tweens first, or they would go on driving the same alpha as the
    // short fade below.
    TweenService::Instance().KillScene(OwnerScene());
    TweenService::Instance()
        .To([logo] { return logo->Alpha(); }, [logo](float a) { logo->SetAlpha(a); }, 0.0f, skipFadeSeconds)
        .SetLink(logo->AliveToken())
        .OnComplete([this] { Leave(); });
}

void SplashLoader::Leave() {
    if (leaving_) return;
    leaving_ = true;
    if (tutorial_) LoadTutorialScene();
    else LoadMainMenu();
}

void SplashLoader::LoadMainMenu() {
    // Set before the call, because the loader copies the target as it starts.
    SceneController::sceneToLoad = "menu";
    if (sceneLoader) sceneLoader->LoadScene();
}

void SplashLoader::LoadTutorialScene() {
    SceneController::sceneToLoad = "lvl_tutorial";
    if (sceneLoader) sceneLoader->LoadScene();
}

}  // namespace hh
