#include "ui/level/LevelUIController.h"

#include <algorithm>
#include <cmath>

#include "audio/LevelMusicController.h"
#include "core/GameData.h"
#include "flow/SceneController.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "core/SaveKeys.h"
#include "flow/LevelController.h"
#include "platform/CanvasScaler.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/RectTransform.h"
#include "platform/Rigidbody2D.h"
#include "platform/SettingsStore.h"
#include "platform/TweenService.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "ui/level/RunOverPanel.h"
#include "ui/level/WarningTexts.h"
#include "vehicle/CarController.h"
#include "vehicle/Gun.h"

namespace hh {
namespace {

CarController* Car() {
    LevelController* level = LevelController::Instance();
    return level ? level->carController : nullptr;
}

bool TurboFitted() {
    CarController* car = Car();
    return car && car->turbo && car->turbo->ActiveInHierarchy();
}

}  // namespace

float LevelUIController::HandAngle(const std::array<float, 2>& leftRight, float unit, float value) {
    return std::clamp(leftRight[0] - unit * value, leftRight[1], leftRight[0]);
}

void LevelUIController::SetHandAngle(Transform* hand, float degrees) {
    if (hand) hand->SetRotation(degrees);
}

void LevelUIController::Init() {
    const float r = static_cast<float>(Device::ScreenWidth()) / static_cast<float>(std::max(1, Device::ScreenHeight()));
    if (uiCanvasScaler && r > 1.3f && r < 1.4f) uiCanvasScaler->SetMatchWidthOrHeight(0.0f);
    if (GameData::ShowTutorial()) {
        if (intro) intro->SetActive(true);
        SetTurorialDistanceBar();
    } else {
        if (intro) intro->SetActive(false);
        SetDistanceBar();
    }
    SetDashboard();
    SetPauseWindow();
    if (turboButton) turboButton->Object().SetActive(TurboFitted());
    CarController* car = Car();
    const bool gunFitted = car && car->gun && car->gun->Object().ActiveInHierarchy();
    if (bulletBar) bulletBar->SetActive(gunFitted);
    if (gunFitted)
        if (LevelController* level = LevelController::Instance()) level->UpdateBulletCounter(car->gun->bullets);
    Object().SetActive(true);

    SettingsStore& store = GameData::Store();
    const bool turboTutorialDue = store.HasKey(SaveKeys::kShowTurboTutorial) && store.GetInt(SaveKeys::kShowTurboTutorial) == 1;
    if (fader) {
        if (turboTutorialDue) {
            FadeInImage(fader, fader->GetColor().WithAlpha(0.75f), 1.5f);
            if (turboTutorialWindow) {
                turboTutorialWindow->Object().SetActive(true);
                RectTransform* window = turboTutorialWindow;
                TweenService::Instance()
                    .To([window] { return window->AnchoredPosition(); }, [window](Vec2 p) { window->SetAnchoredPosition(p); },
                        Vec2{0.0f, 0.0f}, 0.3f)
                    .SetDelay(1.5f)
                    .SetLink(window->AliveToken());
            }
            store.SetInt(SaveKeys::kShowTurboTutorial, 0);
        } else {
            UIImage* image = fader;
            FadeOutImage(fader, fader->GetColor().WithAlpha(0.0f), 1.5f, [image] { image->Object().SetActive(false); });
        }
    }
    SetEnabled(true);
}

void LevelUIController::SetDashboard() {
    CarController* car = Car();
    if (!car) return;
    auto sweep = [](const std::array<float, 2>& a) { return std::fabs(a[0]) + std::fabs(a[1]); };
    fuelAngleUnit = car->maxFuelAmount > 0.0f ? sweep(fuelHandLeftRightAngle) / car->maxFuelAmount : 0.0f;
    turboAngleUnit = car->maxTurboAmount > 0.0f ? sweep(turboHandLeftRightAngle) / car->maxTurboAmount : 0.0f;
    speedAngleUnit = sweep(speedHandLeftRightAngle) / 120.0f;
    SetHandAngle(turboHand, TurboFitted() ? turboHandLeftRightAngle[1] : turboHandLeftRightAngle[0]);
    SetHandAngle(speedHand, speedHandLeftRightAngle[0]);
    SetHandAngle(fuelHand, fuelHandLeftRightAngle[1]);
}

void LevelUIController::SetDistanceBar() {
    if (!distanceBar) return;
    const int s = GameData::ActualLevelId(), c = GameData::ActualSectionId();
    const float stageLength = GameData::GetStageDistance(s - 1);
    const float w = distanceBar->Rect() ? distanceBar->Rect()->Size().x : 0.0f;
    distanceBarLength = w;
    distanceBar->SetFillAmount(0.0f);
    if (distanceBarActualDistanceMarker) distanceBarActualDistanceMarker->SetAnchoredPosition({0.0f, 0.0f});
    std::vector<float> x;
    for (size_t k = 0; k < distanceBarTents.size(); ++k) {
        const float d = GameData::GetSectionDistance(s - 1, static_cast<int>(k));
        const float previous = k == 0 ? 0.0f : distanceBarTents[k - 1]->AnchoredPosition().x;
        const float tentX = (k == 0 ? 0.0f : previous) + (stageLength > 0.0f ? w / stageLength * d : 0.0f);
        distanceBarTents[k]->SetAnchoredPosition({tentX, 0.0f});
        x.push_back(tentX);
    }
    sectionLength = GameData::GetSectionDistance(s - 1, c - 1);
    float e = 0.0f;
    if (c == 1 && !x.empty()) {
        e = x[0];
        startFillAmount = 0.0f;
    } else if (c == 2 && x.size() > 1) {
        e = x[1] - x[0];
        startFillAmount = w > 0.0f ? x[0] / w : 0.0f;
    } else if (c == 3 && x.size() > 2) {
        e = x[2] - x[1];
        startFillAmount = w > 0.0f ? x[1] / w : 0.0f;
    }
    distanceBar->SetFillAmount(startFillAmount);
    sectionLevelBarLengthRate = w > 0.0f ? e / w : 0.0f;
    const float markerX = distanceBar->FillAmount() * w;
    if (distanceBarActualDistanceMarker) distanceBarActualDistanceMarker->SetAnchoredPosition({markerX, 0.0f});
    if (bestDistanceMarker && sectionLength > 0.0f)
        bestDistanceMarker->SetAnchoredPosition({e / sectionLength * GameData::GetBestDistance(s, c) + markerX, 0.0f});
    if (LevelController* level = LevelController::Instance())
        if (level->startPosition && level->finishPosition)
            Log::Info("section length: " +
                      std::to_string(level->finishPosition->Position().x - level->startPosition->Position().x));
}

void LevelUIController::SetTurorialDistanceBar() {
    if (!distanceBar) return;
    const float w = distanceBar->Rect() ? distanceBar->Rect()->Size().x : 0.0f;
    distanceBarLength = w;
    if (distanceBarActualDistanceMarker) distanceBarActualDistanceMarker->SetAnchoredPosition({0.0f, 0.0f});
    LevelController* level = LevelController::Instance();
    sectionLength = level && level->startPosition && level->finishPosition
                        ? level->finishPosition->Position().x - level->startPosition->Position().x
                        : 0.0f;
    startFillAmount = 0.0f;
    distanceBar->SetFillAmount(0.0f);
    sectionLevelBarLengthRate = 1.0f;
    if (bestDistanceMarker) bestDistanceMarker->Object().SetActive(false);
    for (size_t k = 0; k < distanceBarTents.size(); ++k) {
        const bool end = k == 0 || k + 1 == distanceBarTents.size();
        distanceBarTents[k]->Object().SetActive(end);
    }
    if (!distanceBarTents.empty()) {
        distanceBarTents.front()->SetAnchoredPosition({0.0f, 0.0f});
        distanceBarTents.back()->SetAnchoredPosition({w, 0.0f});
    }
}

void LevelUIController::LateUpdate() {
    CarController* car = Car();
    LevelController* level = LevelController::Instance();
    if (!car || !level) return;
    const float startX = level->startPosition ? level->startPosition->Position().x : 0.0f;
    if (distanceBar && sectionLength > 0.0f) {
        const float driven = std::clamp(car->GetTransform().Position().x - startX, 0.0f, sectionLength);
        distanceBar->SetFillAmount(Mathf::Clamp01(startFillAmount + driven / sectionLength * sectionLevelBarLengthRate));
        if (distanceBarActualDistanceMarker)
            distanceBarActualDistanceMarker->SetAnchoredPosition({distanceBar->FillAmount() * distanceBarLength, 0.0f});
    }
    SetHandAngle(fuelHand, HandAngle(fuelHandLeftRightAngle, fuelAngleUnit, car->fuelAmount));
    const float speed = car->_rigidbody2D ? car->_rigidbody2D->Velocity().Length() : 0.0f;
    SetHandAngle(speedHand, HandAngle(speedHandLeftRightAngle, speedAngleUnit, speed * 2.2f));
    if (TurboFitted()) SetHandAngle(turboHand, HandAngle(turboHandLeftRightAngle, turboAngleUnit, car->turboAmount));
}

void LevelUIController::UpdateBulletCounterText(int bullets) {
    if (bulletCounterText) bulletCounterText->SetText(std::to_string(bullets));
}

// ---- Touch buttons ----

void LevelUIController::GasDown() {
    if (GameData::ShowTutorial()) StopTextAnimation(gasHoldText);
    if (CarController* car = Car()) car->GasDown();
}
void LevelUIController::GasUp() {
    if (CarController* car = Car()) car->GasUp();
}
void LevelUIController::TurboDown() {
    if (GameData::ShowTutorial()) StopTextAnimation(turboHoldText);
    if (CarController* car = Car()) car->TurboDown();
}
void LevelUIController::TurboUp() {
    if (CarController* car = Car()) car->TurboUp();
}
void LevelUIController::TurnLeft() {
    if (CarController* car = Car()) car->TurnLeft();
}
void LevelUIController::TurnRight() {
    if (CarController* car = Car()) car->TurnRight();
}
void LevelUIController::TurnUp() {
    if (CarController* car = Car()) car->TurnUp();
}

// ---- Fades ----

void LevelUIController::FadeInImage(UIImage* image, Color colorToFade, float delay, std::function<void()> OnTweenEnd) {
    if (!image) return;
    TweenService::Instance()
        .To([image] { return image->GetColor(); }, [image](Color c) { image->SetColor(c); }, colorToFade, 0.4f)
        .SetDelay(delay)
        .SetLink(image->AliveToken())
        .OnStart([image] { image->Object().SetActive(true); })
        .OnComplete([end = std::move(OnTweenEnd)] {
            if (end) end();
        });
}

void LevelUIController::FadeOutImage(UIImage* image, Color colorToFade, float delay, std::function<void()> OnTweenEnd) {
    if (!image) return;
    TweenService::Instance()
        .To([image] { return image->GetColor(); }, [image](Color c) { image->SetColor(c); }, colorToFade, 0.4f)
        .SetDelay(delay)
        .SetLink(image->AliveToken())
        .OnComplete([image, end = std::move(OnTweenEnd)] {
            if (end) end();
            image->Object().SetActive(false);
        });
}

// ---- Warnings, hints and the end of the run ----

void LevelUIController::ShowNoFuelText() {
    if (warnings) warnings->ShowNoFuel();
}
void LevelUIController::ShowNoTurboText() {
    if (warnings) warnings->ShowNoTurbo();
}
void LevelUIController::ShowTooSlowText() {
    if (warnings) warnings->ShowTooSlow();
}
void LevelUIController::HideTooSlowTexT() {
    if (warnings) warnings->HideTooSlow();
}
void LevelUIController::AnimateText(UIText* text) {
    if (warnings) warnings->Pulse(text);
}
void LevelUIController::StopTextAnimation(UIText* text) {
    if (warnings) warnings->StopPulse(text);
}
void LevelUIController::GameLostRC() {
    if (warnings) warnings->HideAll();
    if (runOverPanel) runOverPanel->Open(false, 1.0f);
}
void LevelUIController::SectionFinishedRC(float delay) {
    if (warnings) warnings->HideAll();
    if (runOverPanel) runOverPanel->Open(true, delay);
}

}  // namespace hh

namespace hh {

// ---- The pause window ----

void LevelUIController::ShowSwitch(UIImage* background, GameObject* offIcon, bool on) {
    if (offIcon) offIcon->SetActive(!on);
    if (background && btnBgs[on ? 0 : 1]) background->SetSprite(btnBgs[on ? 0 : 1]);
}

void LevelUIController::SetPauseWindow() {
    ShowSwitch(musicButtonBg, musicOffIcon, GameData::IsMusicEnabled());
    ShowSwitch(soundButtonBg, soundOffIcon, GameData::IsSoundsEnabled());
}

void LevelUIController::OnApplicationFocus(bool) {
    const bool resultShown = resultScreenWindow && resultScreenWindow->ActiveInHierarchy();
    const bool introShown = intro && intro->ActiveInHierarchy();
    if (!resultShown && !introShown) CallPauseMenu();
}

void LevelUIController::SlidePauseWindow(float y, float seconds, float delay, std::function<void()> done) {
    if (!pauseWindow) {
        if (done) done();
        return;
    }
    RectTransform* window = pauseWindow;
    TweenService::Instance()
        .To([window] { return window->AnchoredPosition(); }, [window](Vec2 p) { window->SetAnchoredPosition(p); },
            Vec2{0.0f, y}, seconds)
        .SetDelay(delay)
        .SetLink(window->AliveToken())
        .OnComplete([done = std::move(done)] {
            if (done) done();
        });
}

void LevelUIController::CallPauseMenu() {
    if (LevelMusicController* music = LevelMusicController::Instance()) music->PlayClickSound();
    TweenService::Instance().PauseAll();
    Time::SetTimeScale(0.0f);
    if (GameData::IsSoundsEnabled())
        if (CarController* car = Car()) {
            car->StopEngineSound();
            car->StopTurboSound();
        }
    PauseMenuIn();
}

void LevelUIController::PauseMenuIn() {
    if (fader) FadeInImage(fader, fader->GetColor().WithAlpha(0.75f), 0.0f, [] {});
    if (pauseWindow) pauseWindow->Object().SetActive(true);
    SlidePauseWindow(0.0f, 0.25f, 0.1f, nullptr);
}

void LevelUIController::ContinuePlay() {
    if (LevelMusicController* music = LevelMusicController::Instance()) music->PlayClickSound();
    if (GameData::IsSoundsEnabled())
        if (CarController* car = Car()) {
            car->PlayEngineSound();
            if (car->isTurboEnabled) car->PlayTurboSound();
        }
    PauseMenuOut();
}

void LevelUIController::PauseMenuOut() {
    if (fader) {
        UIImage* image = fader;
        FadeOutImage(fader, fader->GetColor().WithAlpha(0.0f), 0.1f, [image] { image->Object().SetActive(false); });
    }
    RectTransform* window = pauseWindow;
    SlidePauseWindow(kPauseWindowHiddenY, 0.35f, 0.0f, [window] {
        if (window) window->Object().SetActive(false);
        TweenService::Instance().PlayAll();
        Time::SetTimeScale(1.0f);
    });
}

void LevelUIController::MusicButtonPressed() {
    LevelMusicController* music = LevelMusicController::Instance();
    const bool on = GameData::IsMusicEnabled();
    if (music) {
        if (on) music->StopBackgroundMusic();
        else music->PlayBackgroundMusic();
    }
    GameData::EnableMusic(!on);
    if (music) music->PlayClickSound();
    ShowSwitch(musicButtonBg, musicOffIcon, GameData::IsMusicEnabled());
}

void LevelUIController::SoundButtonPressed() {
    GameData::EnableSounds(!GameData::IsSoundsEnabled());
    LevelMusicController* music = LevelMusicController::Instance();
    if (music) music->PlayClickSound();
    ShowSwitch(soundButtonBg, soundOffIcon, GameData::IsSoundsEnabled());
    if (music && music->SoundChanged.HasListeners()) music->OnSoundChange();
}

void LevelUIController::RestartGame() { LeaveRun(true); }
void LevelUIController::BackToGarage() { LeaveRun(false); }

void LevelUIController::LeaveRun(bool restart) {
    TweenService::Instance().KillAll();
    if (LevelMusicController* music = LevelMusicController::Instance()) {
        music->PlayClickSound();
        music->StopBackgroundMusic();
    }
    if (GameData::IsSoundsEnabled())
        if (CarController* car = Car()) {
            car->StopEngineSound();
            car->StopTurboSound();
        }
    RectTransform* window = pauseWindow;
    SlidePauseWindow(kPauseWindowHiddenY, 0.35f, 0.0f, [window] {
        if (window) window->Object().SetActive(false);
        Time::SetTimeScale(1.0f);
    });
    if (fader)
        FadeInImage(fader, fader->GetColor().WithAlpha(1.0f), 0.25f, [restart] {
            TweenService::Instance().KillAll();
            if (restart) {
                if (SceneManager* scenes = SceneManager::Current()) scenes->ReloadActiveScene();
            } else {
                SceneController::LoadScene("menu", LoadingScene::GameToMenu);
            }
        });
}

}  // namespace hh
