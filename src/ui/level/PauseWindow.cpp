/*
 * Freezes the level behind a sliding window and lets it go again. Opening pauses the scene's
 * tweens and sets the time scale to 0 before the window's own tweens start; closing undoes both
 * only when the slide-out completes, so the slides must advance while the time scale is 0. The
 * switches are redrawn from the settings in GameData. LeaveRun kills the scene's tweens instead of
 * resuming them.
 */
#include "ui/level/PauseWindow.h"

#include "audio/LevelMusicController.h"
#include "core/GameData.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "ui/level/ScreenTweens.h"
#include "vehicle/CarController.h"

namespace hh {

void PauseWindow::ShowSwitch(UIImage* background, GameObject* offIcon, bool on) {
    if (offIcon) offIcon->SetActive(!on);
    if (background && btnBgs[on ? 0 : 1]) background->SetSprite(btnBgs[on ? 0 : 1]);
}

void PauseWindow::SetPauseWindow() {
    ShowSwitch(musicButtonBg, musicOffIcon, GameData::IsMusicEnabled());
    ShowSwitch(soundButtonBg, soundOffIcon, GameData::IsSoundsEnabled());
}

// Stays true during the slide-out, since the window is deactivated only when that ends.
bool PauseWindow::IsOpen() const { return pauseWindow && pauseWindow->Object().ActiveSelf(); }

void PauseWindow::CallPauseMenu(CarController* car) {
    if (LevelMusicController* music = LevelMusicController::Instance()) music->PlayClickSound();
    TweenService::Instance().PauseScene(OwnerScene());
    Time::SetTimeScale(0.0f);
    if (GameData::IsSoundsEnabled() && car) {
        car->StopEngineSound();
        car->StopTurboSound();
    }
    PauseMenuIn();
}

void PauseWindow::PauseMenuIn() {
    if (fader) ScreenTweens::FadeIn(fader, fader->GetColor().WithAlpha(0.75f), 0.0f, [] {});
    if (pauseWindow) pauseWindow->Object().SetActive(true);
    ScreenTweens::Slide(pauseWindow, 0.0f, 0.25f, 0.1f, nullptr);
}

void PauseWindow::ContinuePlay(CarController* car) {
    if (LevelMusicController* music = LevelMusicController::Instance()) music->PlayClickSound();
    // The setting is read afresh, so sounds switched off during the pause stay off and sounds
    // switched on start here.
    if (GameData::IsSoundsEnabled() && car) {
        car->PlayEngineSound();
        if (car->isTurboEnabled) car->PlayTurboSound();
    }
    PauseMenuOut();
}

void PauseWindow::PauseMenuOut() {
    if (fader) {
        UIImage* image = fader;
        ScreenTweens::FadeOut(fader, fader->GetColor().WithAlpha(0.0f), 0.1f,
                              [image] { image->Object().SetActive(false); });
    }
    // With no window, Slide runs the callback at once and the game still resumes. Otherwise it
    // resumes after 0.35 s, while the fader takes 0.1 + 0.4 = 0.5 s to clear.
    RectTransform* window = pauseWindow;
    Scene* scene = &OwnerScene();
    ScreenTweens::Slide(pauseWindow, kHiddenY, 0.35f, 0.0f, [window, scene] {
        if (window) window->Object().SetActive(false);
        TweenService::Instance().PlayScene(*scene);
        Time::SetTimeScale(1.0f);
    });
}

void PauseWindow::MusicButtonPressed() {
    LevelMusicController* music = LevelMusicController::Instance();
    // The old state is read once, before the setting flips, because both the music call and the
    // new value depend on it.
    const bool on = GameData::IsMusicEnabled();
    if (music) {
        if (on) music->StopBackgroundMusic();
        else music->PlayBackgroundMusic();
    }
    GameData::EnableMusic(!on);
    if (music) music->PlayClickSound();
    ShowSwitch(musicButtonBg, musicOffIcon, GameData::IsMusicEnabled());
}

void PauseWindow::SoundButtonPressed() {
    GameData::EnableSounds(!GameData::IsSoundsEnabled());
    LevelMusicController* music = LevelMusicController::Instance();
    if (music) music->PlayClickSound();
    ShowSwitch(soundButtonBg, soundOffIcon, GameData::IsSoundsEnabled());
    if (music && music->SoundChanged.HasListeners()) music->OnSoundChange();
}

void PauseWindow::LeaveRun(CarController* car, std::function<void()> toGarage) {
    // The kill comes first; made later, it would also end the slide and fade started below.
    TweenService::Instance().KillScene(OwnerScene());
    if (LevelMusicController* music = LevelMusicController::Instance()) {
        music->PlayClickSound();
        music->StopBackgroundMusic();
    }
    if (GameData::IsSoundsEnabled() && car) {
        car->StopEngineSound();
        car->StopTurboSound();
    }
    RectTransform* window = pauseWindow;
    ScreenTweens::Slide(pauseWindow, kHiddenY, 0.35f, 0.0f, [window] {
        if (window) window->Object().SetActive(false);
        Time::SetTimeScale(1.0f);
    });
    // The screen is black after 0.25 + 0.4 = 0.65 s, later than the 0.35 s slide that restores the
    // time scale, so `toGarage` runs at normal speed.
    if (fader)
        ScreenTweens::FadeIn(fader, fader->GetColor().WithAlpha(1.0f), 0.25f, [toGarage = std::move(toGarage)] {
            if (toGarage) toGarage();
        });
}

}  // namespace hh
