#include "ui/level/LevelUIController.h"

#include <algorithm>
#include <cmath>

#include "audio/LevelMusicController.h"
#include "core/GameData.h"
#include "flow/SceneController.h"
#include "platform/scene/Time.h"
#include "core/SaveKeys.h"
#include "flow/LevelController.h"
#include "flow/RunRestart.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/os/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/os/Log.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "core/CoinManager.h"
#include "platform/ui/UIButton.h"
#include "text/TextManager.h"
#include "ui/level/TypeWriterEffect.h"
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
    // A restart shows the road again at once; in the tutorial the intro, once read, is not shown again.
    const bool restarted = RunRestart::TakeRestarted();
    const bool introDue = !(restarted && !GameData::ShowIntro());
    if (GameData::ShowTutorial()) {
        if (intro) intro->SetActive(introDue);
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
                SlideWindow(turboTutorialWindow, 0.0f, 0.3f, 1.5f, nullptr);
            }
            store.SetInt(SaveKeys::kShowTurboTutorial, 0);
        } else {
            UIImage* image = fader;
            TypeWriterEffect* typewriter = GameData::ShowTutorial() && introDue ? introTW : nullptr;
            const float delay = restarted ? 0.0f : 1.5f;
            FadeOutImage(fader, fader->GetColor().WithAlpha(0.0f), delay, [image, typewriter] {
                image->Object().SetActive(false);
                if (typewriter) typewriter->StartTyping();
            });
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

void LevelUIController::PlaceGhostMarker(float worldX) {
    LevelController* level = LevelController::Instance();
    if (!ghostDistanceMarker || !distanceBar || !level || sectionLength <= 0.0f) return;
    const float startX = level->startPosition ? level->startPosition->Position().x : 0.0f;
    const float driven = std::clamp(worldX - startX, 0.0f, sectionLength);
    const float fill = Mathf::Clamp01(startFillAmount + driven / sectionLength * sectionLevelBarLengthRate);
    ghostDistanceMarker->SetAnchoredPosition({fill * distanceBarLength, 0.0f});
    ghostDistanceMarker->Object().SetActive(true);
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
    if (GameData::ShowTutorial()) {
        if (tutorialFader && tutorialFader->Object().ActiveInHierarchy()) StopTextAnimationWithFade(gasButton, gasHoldText);
        else StopTextAnimation(gasHoldText);
    }
    if (CarController* car = Car(); car && !replaying) car->GasDown();
}
void LevelUIController::GasUp() {
    if (CarController* car = Car(); car && !replaying) car->GasUp();
}
void LevelUIController::TurboDown() {
    if (GameData::ShowTutorial()) {
        if (tutorialFader && tutorialFader->Object().ActiveInHierarchy()) StopTextAnimationWithFade(turboButton, turboHoldText);
        else StopTextAnimation(turboHoldText);
        StopSlowMotionEffect();
    }
    if (CarController* car = Car(); car && !replaying) car->TurboDown();
}
void LevelUIController::TurboUp() {
    if (CarController* car = Car(); car && !replaying) car->TurboUp();
}
void LevelUIController::TurnLeft() {
    if (CarController* car = Car(); car && !replaying) car->TurnLeft();
}
void LevelUIController::TurnRight() {
    if (CarController* car = Car(); car && !replaying) car->TurnRight();
}
void LevelUIController::TurnUp() {
    if (CarController* car = Car(); car && !replaying) car->TurnUp();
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
    SetResultScreen();
    if (resScrn_headerText)
        resScrn_headerText->SetText(TextManager::stageText + " " + std::to_string(GameData::ActualLevelId()) + "-" +
                                    std::to_string(GameData::ActualSectionId()));
    if (fader) FadeInImage(fader, fader->GetColor().WithAlpha(0.75f), 1.0f, [this] { ResultScreenIn(); });
}

void LevelUIController::SectionFinishedRC(float delay) {
    SetResultScreen();
    if (resScrn_headerText) resScrn_headerText->SetText(TextManager::stageCompletedText);
    if (fader) FadeInImage(fader, fader->GetColor().WithAlpha(0.75f), delay, [this] { ResultScreenIn(); });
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
    if (replaying) return;
    const bool resultShown = resultScreenWindow && resultScreenWindow->Object().ActiveInHierarchy();
    const bool introShown = intro && intro->ActiveInHierarchy();
    // Once the run is over there is nothing to pause, and a restart from the window would replay a
    // section the progress has already left.
    if (!resultShown && !introShown && !LevelController::gameLost) CallPauseMenu();
}

void LevelUIController::SlideWindow(RectTransform* window, float y, float seconds, float delay,
                                    std::function<void()> done) {
    if (!window) {
        if (done) done();
        return;
    }
    TweenService::Instance()
        .To([window] { return window->AnchoredPosition(); }, [window](Vec2 p) { window->SetAnchoredPosition(p); },
            Vec2{0.0f, y}, seconds)
        .SetDelay(delay)
        .SetLink(window->AliveToken())
        .OnComplete([done = std::move(done)] {
            if (done) done();
        });
}

void LevelUIController::PauseButtonPressed() {
    if (replaying) return;  // a replay pauses where its run did, and only there
    const bool open = pauseWindow && pauseWindow->Object().ActiveSelf();
    const bool resultShown = resultScreenWindow && resultScreenWindow->Object().ActiveInHierarchy();
    if (!open && !resultShown && !LevelController::gameLost) CallPauseMenu();
}

void LevelUIController::CallPauseMenu() {
    if (controlUsed) controlUsed(RunControl::Pause);
    if (LevelMusicController* music = LevelMusicController::Instance()) music->PlayClickSound();
    TweenService::Instance().PauseScene(OwnerScene());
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
    SlideWindow(pauseWindow, 0.0f, 0.25f, 0.1f, nullptr);
}

void LevelUIController::ContinuePlay() {
    if (controlUsed) controlUsed(RunControl::Resume);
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
    Scene* scene = &OwnerScene();
    SlideWindow(pauseWindow, kPauseWindowHiddenY, 0.35f, 0.0f, [window, scene] {
        if (window) window->Object().SetActive(false);
        TweenService::Instance().PlayScene(*scene);
        Time::SetTimeScale(1.0f);
    });
}

void LevelUIController::MusicButtonPressed() {
    if (controlUsed) controlUsed(RunControl::MusicSwitch);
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
    if (controlUsed) controlUsed(RunControl::SoundSwitch);
    GameData::EnableSounds(!GameData::IsSoundsEnabled());
    LevelMusicController* music = LevelMusicController::Instance();
    if (music) music->PlayClickSound();
    ShowSwitch(soundButtonBg, soundOffIcon, GameData::IsSoundsEnabled());
    if (music && music->SoundChanged.HasListeners()) music->OnSoundChange();
}

// A restart is quick: no slide, no fade to black and no long fade in (see RunRestart).
void LevelUIController::RestartGame() { RunRestart::Restart(); }
void LevelUIController::BackToGarage() { LeaveRun(); }

void LevelUIController::LeaveRun() {
    TweenService::Instance().KillScene(OwnerScene());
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
    SlideWindow(pauseWindow, kPauseWindowHiddenY, 0.35f, 0.0f, [window] {
        if (window) window->Object().SetActive(false);
        Time::SetTimeScale(1.0f);
    });
    if (fader)
        FadeInImage(fader, fader->GetColor().WithAlpha(1.0f), 0.25f, [] {
            SceneController::LoadScene("menu", LoadingScene::GameToMenu);
        });
}

}  // namespace hh

namespace hh {

// ---- The result screen ----

std::string LevelUIController::Whole(float value) {
    // Truncated toward zero; a value outside the int range is held at its end.
    if (!(value == value)) return "0";
    const double v = std::trunc(static_cast<double>(value));
    const double held = std::clamp(v, -2147483648.0, 2147483647.0);
    return std::to_string(static_cast<int32_t>(held));
}

namespace {
std::string Metres(const std::string& prefix, float v) { return prefix + LevelUIController::Whole(v) + " m"; }
std::string Kmh(const std::string& prefix, float v) { return prefix + LevelUIController::Whole(v) + " km/h"; }
std::string Coins(float v) { return LevelUIController::Whole(v) + TextManager::coinTag; }
void SetText(UIText* text, const std::string& value) {
    if (text) text->SetText(value);
}
}  // namespace

void LevelUIController::SetResultScreen() {
    const float wr = resScrn_distanceBar && resScrn_distanceBar->Rect() ? resScrn_distanceBar->Rect()->Size().x : 0.0f;
    if (resScrn_bestDistanceMarker && sectionLength > 0.0f)
        resScrn_bestDistanceMarker->SetAnchoredPosition({wr / sectionLength * LevelController::bestDistance, 0.0f});
    if (resScrn_distanceBar) resScrn_distanceBar->SetFillAmount(0.0f);
    SetText(resScrn_distanceText, "0 m");
    for (UIText* t : {resScrn_distanceCoinsText, resScrn_zombiesHitCoinsText, resScrn_averageSpeedCoinsText, resScrn_totalCoinsText})
        SetText(t, "0" + TextManager::coinTag);
    SetText(resScrn_zombiesHitText, "0");
    // Rows that have not started counting show their zero, the speed row too.
    SetText(resScrn_averageSpeedText, Kmh("", 0.0f));
    distanceDiff = LevelController::distance - LevelController::bestDistance;
    zombiesHitDiff = static_cast<float>(LevelController::zombiesHit - LevelController::mostZombiesHit);
    avgSpeedDiff = (LevelController::averageSpeed - LevelController::bestAverageSpeed) * 2.2f;
    auto colour = [this](UIText* text, float diff, std::string& prefix) {
        if (diff > 0.0f) prefix = "+";
        if (text) text->SetColor(diff < 0.0f ? negativeColor : diff > 0.0f ? positiveColor : neutralColor);
    };
    colour(resScrn_distanceDiffText, distanceDiff, distDiffPrefix);
    colour(resScrn_zombiesHitDiffText, zombiesHitDiff, zombiesHitPrefix);
    colour(resScrn_averageSpeedDiffText, avgSpeedDiff, avgSpeedPrefix);
    if (resScrn_retryButton) resScrn_retryButton->Object().SetActive(RunRestart::RetryOffered());
}

void LevelUIController::ResultScreenIn() {
    TweenService::Instance().KillScene(OwnerScene());
    if (warnings) warnings->HideAll();
    if (!resultScreenWindow) return;
    resultScreenWindow->Object().SetActive(true);
    if (resultScreenSkipGO) resultScreenSkipGO->SetActive(true);
    SlideWindow(resultScreenWindow, 0.0f, 0.35f, 0.0f, [this] { AnimateResultScreen(); });
}

void LevelUIController::CoinTick() {
    ++coinIteration;
    if (IterationMod > 0 && coinIteration % IterationMod == 0)
        if (LevelMusicController* music = LevelMusicController::Instance()) music->PlayCoinSound();
}

void LevelUIController::CountUp(UIText* text, float target, float delay, float duration,
                                std::function<std::string(float)> format, bool coins, std::function<void()> done) {
    TweenService::Instance()
        .FromTo(0.0f, target, duration,
                [this, text, format, coins](float v) {
                    SetText(text, format(v));
                    if (coins) CoinTick();
                })
        .SetDelay(delay)
        .SetLink(AliveToken())
        .OnComplete([done = std::move(done)] {
            if (done) done();
        });
}

void LevelUIController::AnimateResultScreen() {
    const float wr = resScrn_distanceBar && resScrn_distanceBar->Rect() ? resScrn_distanceBar->Rect()->Size().x : 0.0f;
    const float f = wr > 0.0f && sectionLength > 0.0f ? (wr / sectionLength * LevelController::distance) / wr : 0.0f;
    distBarfillAmount = f;
    if (UIImage* bar = resScrn_distanceBar)
        TweenService::Instance().FromTo(0.0f, f, f, [bar](float v) { bar->SetFillAmount(v); }).SetLink(bar->AliveToken());

    const bool tutorial = GameData::ShowTutorial();
    // A run on a stand-in section pays nothing.
    const float carFactor = LevelController::runCounts ? CoinManager::CarCoinsCoef(LevelController::carIndex) : 0.0f;
    distanceCoins = static_cast<int>(LevelController::distance * CoinManager::distanceCoinUnit * carFactor);
    if (tutorial) distanceCoins = static_cast<int>(static_cast<float>(distanceCoins) * 0.35f);
    CountUp(resScrn_distanceText, LevelController::distance, f, f, [](float v) { return Metres("", v); }, false);
    CountUp(resScrn_distanceDiffText, distanceDiff, f, f, [this](float v) { return Metres(distDiffPrefix, v); }, false);
    CountUp(resScrn_distanceCoinsText, static_cast<float>(distanceCoins), f, f, Coins, true);
    coinIteration = 0;
    IterationMod = 10;

    zombieCoins = static_cast<int>(carFactor * static_cast<float>(LevelController::zombieCoins));
    if (tutorial) zombieCoins = static_cast<int>(static_cast<float>(zombieCoins) * 0.3f);
    CountUp(resScrn_zombiesHitText, static_cast<float>(LevelController::zombiesHit), 2 * f, f,
            [](float v) { return Whole(v); }, false);
    CountUp(resScrn_zombiesHitDiffText, zombiesHitDiff, 2 * f, f, [this](float v) { return zombiesHitPrefix + Whole(v); }, false);
    CountUp(resScrn_zombiesHitCoinsText, static_cast<float>(zombieCoins), 2 * f, f, Coins, true);

    LevelController::averageSpeed *= 2.2f;
    const float shownSpeed = LevelController::averageSpeed;
    averageSpeedCoins = static_cast<int>(shownSpeed * CoinManager::averageSpeedCoinUnit * carFactor);
    if (tutorial) averageSpeedCoins = static_cast<int>(static_cast<float>(averageSpeedCoins) * 0.6f);
    CountUp(resScrn_averageSpeedText, shownSpeed, 3 * f, f, [](float v) { return Kmh("", v); }, false);
    CountUp(resScrn_averageSpeedDiffText, avgSpeedDiff, 3 * f, f, [this](float v) { return Kmh(avgSpeedPrefix, v); }, false);
    CountUp(resScrn_averageSpeedCoinsText, static_cast<float>(averageSpeedCoins), 3 * f, f, Coins, true);

    totalCoins = distanceCoins + zombieCoins + averageSpeedCoins;
    CountUp(resScrn_totalCoinsText, static_cast<float>(totalCoins), 4 * f, 1.5f * f, Coins, true, [this] {
        GarageButtonReady();
        if (resultScreenSkipGO) resultScreenSkipGO->SetActive(false);
    });
    CoinManager::AddCoins(totalCoins);
    canSkip = true;
}

void LevelUIController::GarageButtonReady() {
    if (resScrn_garageButtonText) resScrn_garageButtonText->SetAlpha(1.0f);
    if (resScrn_garageButton) resScrn_garageButton->SetInteractable(true);
    if (resScrn_retryButton) resScrn_retryButton->SetInteractable(true);
    if (resScrn_retryButtonText) resScrn_retryButtonText->SetAlpha(1.0f);
}

void LevelUIController::RetryFromResultScreen() {
    if (!RunRestart::RetryOffered()) return;
    RunRestart::Restart();
}

void LevelUIController::WriteFinalFigures() {
    if (resScrn_distanceBar) resScrn_distanceBar->SetFillAmount(distBarfillAmount);
    SetText(resScrn_distanceText, Metres("", LevelController::distance));
    SetText(resScrn_distanceDiffText, Metres(distDiffPrefix, distanceDiff));
    SetText(resScrn_distanceCoinsText, Coins(static_cast<float>(distanceCoins)));
    SetText(resScrn_zombiesHitText, Whole(static_cast<float>(LevelController::zombiesHit)));
    SetText(resScrn_zombiesHitDiffText, zombiesHitPrefix + Whole(zombiesHitDiff));
    SetText(resScrn_zombiesHitCoinsText, Coins(static_cast<float>(zombieCoins)));
    SetText(resScrn_averageSpeedText, Kmh("", LevelController::averageSpeed));
    SetText(resScrn_averageSpeedDiffText, Kmh(avgSpeedPrefix, avgSpeedDiff));
    SetText(resScrn_averageSpeedCoinsText, Coins(static_cast<float>(averageSpeedCoins)));
    SetText(resScrn_totalCoinsText, Coins(static_cast<float>(totalCoins)));
}

void LevelUIController::SkipResultScreenAnimation() {
    if (!canSkip) return;
    GarageButtonReady();
    TweenService::Instance().KillScene(OwnerScene());
    WriteFinalFigures();
    if (resultScreenSkipGO) resultScreenSkipGO->SetActive(false);
}

void LevelUIController::BackToGarageFromResultScreen() {
    TweenService::Instance().KillScene(OwnerScene());
    if (LevelMusicController* music = LevelMusicController::Instance()) {
        music->PlayClickSound();
        music->StopBackgroundMusic();
    }
    GarageButtonReady();
    RectTransform* result = resultScreenWindow;
    SlideWindow(result, kPauseWindowHiddenY, 0.35f, 0.0f, [result] {
        if (result) result->Object().SetActive(false);
        Time::SetTimeScale(1.0f);
    });
    if (fader)
        FadeInImage(fader, fader->GetColor().WithAlpha(1.0f), 0.25f, [] {
            SceneController::LoadScene("menu", LoadingScene::GameToMenu);
        });
}

}  // namespace hh

namespace hh {

// ---- The tutorial ----

void LevelUIController::AnimateTextWithFade(float delay, RectTransform* buttonRT, UIText* text) {
    if (!text || WarningTexts::IsPulsing(text)) return;
    if (buttonRT && tutorialFader) buttonRT->GetTransform().SetSiblingIndex(tutorialFader->GetTransform().SiblingIndex() + 1);
    AnimateText(text);
    if (!tutorialFader) return;
    UIImage* dim = tutorialFader;
    TweenService::Instance()
        .To([dim] { return dim->GetColor(); }, [dim](Color c) { dim->SetColor(c); }, dim->GetColor().WithAlpha(0.65f), 0.4f)
        .SetDelay(delay)
        .SetLink(dim->AliveToken())
        .OnStart([dim] { dim->Object().SetActive(true); });
}

void LevelUIController::StopTextAnimationWithFade(RectTransform* buttonRT, UIText* text) {
    if (!text || !WarningTexts::IsPulsing(text)) return;
    if (warnings) warnings->StopPulse(text, 0.2f);
    if (buttonRT && tutorialFader) buttonRT->GetTransform().SetSiblingIndex(tutorialFader->GetTransform().SiblingIndex() - 1);
    if (!tutorialFader) return;
    UIImage* dim = tutorialFader;
    TweenService::Instance()
        .To([dim] { return dim->GetColor(); }, [dim](Color c) { dim->SetColor(c); }, dim->GetColor().WithAlpha(0.0f), 0.4f)
        .SetLink(dim->AliveToken())
        .OnComplete([dim] { dim->Object().SetActive(false); });
}

void LevelUIController::IntroOut() {
    if (!intro || !intro->ActiveInHierarchy() || !fader) return;
    UIImage* image = fader;
    FadeInImage(fader, fader->GetColor().WithAlpha(1.0f), 0.0f, [this, image] {
        intro->SetActive(false);
        if (CarController* car = Car()) car->PlayEngineSound();
        AnimateTextWithFade(0.0f, gasButton, gasHoldText);
        FadeOutImage(image, image->GetColor().WithAlpha(0.0f), 0.4f, [image] { image->Object().SetActive(false); });
    });
    GameData::SetIntro(false);
}

void LevelUIController::SetIntro() {
    if (intro) intro->SetActive(true);
    if (!fader) return;
    fader->Object().SetActive(true);
    fader->SetAlpha(1.0f);
    UIImage* image = fader;
    TypeWriterEffect* typewriter = introTW;
    FadeOutImage(fader, fader->GetColor().WithAlpha(0.0f), 3.0f, [image, typewriter] {
        image->Object().SetActive(false);
        if (typewriter) typewriter->StartTyping();
    });
}

void LevelUIController::SlowMotionEffect() {
    auto& tweens = TweenService::Instance();
    const float scale = Time::TimeScale();
    tweens.NewSequence()
        .Append(tweens.FromTo(1.0f, 0.15f, 0.4f, [](float p) {
            if (LevelMusicController* music = LevelMusicController::Instance()) music->SetPitch(p);
        }))
        .Join(tweens.FromTo(scale, 0.15f, 0.4f, [](float s) { Time::SetTimeScale(s); }))
        .SetId("TUTSLOW")
        .SetLink(AliveToken());
}

void LevelUIController::StopSlowMotionEffect() {
    auto& tweens = TweenService::Instance();
    if (tweens.IsTweening("TUTSLOW")) tweens.Kill("TUTSLOW");
    const float scale = Time::TimeScale();
    tweens.NewSequence()
        .Append(tweens.FromTo(0.15f, 1.0f, 0.4f, [](float p) {
            if (LevelMusicController* music = LevelMusicController::Instance()) music->SetPitch(p);
        }))
        .Join(tweens.FromTo(scale, 1.0f, 0.4f, [](float s) { Time::SetTimeScale(s); }))
        .SetLink(AliveToken());
}

void LevelUIController::CloseTutorialWindow() {
    if (LevelMusicController* music = LevelMusicController::Instance()) music->PlayClickSound();
    if (fader) {
        UIImage* image = fader;
        FadeOutImage(fader, fader->GetColor().WithAlpha(0.0f), 0.1f, [image] { image->Object().SetActive(false); });
    }
    RectTransform* window = turboTutorialWindow;
    SlideWindow(window, kPauseWindowHiddenY, 0.35f, 0.0f, [window] {
        if (window) window->Object().SetActive(false);
    });
}

}  // namespace hh
