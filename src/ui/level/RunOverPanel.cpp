/*
 * Shows a short summary when a run ends, once per panel. Awake wires the two buttons; Open waits
 * out the delay and then Show dims the stage and fills in the texts from LevelController's
 * figures.
 */
#include "ui/level/RunOverPanel.h"

#include <cmath>

#include "core/GameData.h"
#include "flow/SceneController.h"
#include "flow/LevelController.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/TweenService.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "text/TextManager.h"

namespace hh {

void RunOverPanel::Awake() {
    if (restartButton)
        restartButton->AddListener([] {
            if (SceneManager* scenes = SceneManager::Current()) scenes->ReloadActiveScene();
        });
    if (nextButton)
        nextButton->AddListener([] {
            SceneController::LoadScene("menu", LoadingScene::GameToMenu);
        });
}

void RunOverPanel::Open(bool finished, float delay) {
    // The flag is set at the request and not at the showing, so the first call wins: a second one
    // during the delay, even with another outcome, is ignored. IsOpen is already true in that
    // time.
    if (open_) return;
    open_ = true;
    TweenService::Instance().DelayedCall(delay, [this, finished] { Show(finished); }).SetLink(AliveToken());
}

void RunOverPanel::Show(bool finished) {
    if (dimmer) {
        dimmer->Object().SetActive(true);
        UIImage* image = dimmer;
        // The target keeps the dimmer's own colour and changes only its alpha; the image then
        // starts from alpha 0 so that the dimming grows from nothing.
        const Color target = image->GetColor().WithAlpha(0.6f);
        image->SetColor(target.WithAlpha(0.0f));
        TweenService::Instance()
            .To([image] { return image->GetColor(); }, [image](Color c) { image->SetColor(c); }, target, 0.4f)
            .SetLink(image->AliveToken());
    }
    if (panel) panel->SetActive(true);
    if (title) title->SetText(finished ? TextManager::stageCompletedText : TextManager::GetText("FAIL_4"));
    if (results) {
        // The speed is rounded while the distance below is cut: an average of 20.3 gives 44.66 and
        // shows 45, but 12.8 m shows 12.
        const auto speed = static_cast<int>(std::lround(LevelController::averageSpeed * 2.2f));
        results->SetText(TextManager::distanceText + "  <color=#ffd966>" +
                         std::to_string(static_cast<int>(LevelController::distance)) + " m</color>\n" +
                         TextManager::zombiesHitsText + "  <color=#ffd966>" + std::to_string(LevelController::zombiesHit) +
                         "</color>\n" + TextManager::averageSpeedText + "  <color=#ffd966>" + std::to_string(speed) +
                         " km/h</color>");
    }

}

}  // namespace hh
