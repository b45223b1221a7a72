#pragma once
#include <functional>
#include <string>

#include "core/RunRecording.h"
#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "ui/level/RunExits.h"
#include "vehicle/DriverScreen.h"
#include "vehicle/DrivingHints.h"

namespace hh {

class CanvasScaler;
class CarController;
class CarRun;
class Dashboard;
class DistanceBar;
class PauseWindow;
class RectTransform;
class ResultScreen;
class TutorialOverlay;
class UIButton;
class UIImage;
class WarningTexts;

// The stage's screen-space interface, as the run controller, the car and the bot meet it: it sets up and
// runs its parts (the dashboard, the distance bar, the pause window, the result screen, the tutorial),
// takes the touch buttons, shows the warnings, and lifts the fader as the run opens.
class LevelUIController : public Behaviour, public DrivingHints, public DriverScreen {
public:
    // The run it shows, how it leaves it, and whether a restart opened it; set by the scene builder.
    CarRun* run = nullptr;
    RunExits exits;
    bool restarted = false;

    // Its parts and widgets, set by the interface builder.
    Dashboard* dashboard = nullptr;
    DistanceBar* distance = nullptr;
    PauseWindow* pause = nullptr;
    ResultScreen* results = nullptr;
    TutorialOverlay* tutorial = nullptr;
    WarningTexts* warnings = nullptr;
    CanvasScaler* uiCanvasScaler = nullptr;
    RectTransform* turboButton = nullptr;
    RectTransform* gasButton = nullptr;
    UIImage* fader = nullptr;

    void Awake() override { SetEnabled(false); }
    void Init();
    void LateUpdate() override;
    // Shows the ghost's marker on the distance bar where a car at this world x would be.
    void PlaceGhostMarker(float worldX);
    void UpdateBulletCounterText(int bullets);

    // A replay drives the run: the player's buttons, keys and focus leave the car and the pause alone.
    bool replaying = false;
    // Told of the pause, resume and sound switches as they are used (the run's recording listens).
    std::function<void(RunControl)> controlUsed;
    // The pause window's controls, told to the recording before they act.
    void CallPauseMenu();
    // The pause button and the pause key: open the window unless it is open, the result screen shows or
    // the run is over.
    void PauseButtonPressed();
    void ContinuePlay();
    void MusicButtonPressed();
    void SoundButtonPressed();
    void RestartGame();
    void BackToGarage();
    void OnApplicationFocus(bool focused) override;

    // The touch buttons (and the keys and gamepad that press them).
    void GasDown() override;
    void GasUp() override;
    void TurboDown() override;
    void TurboUp() override;
    void TurnLeft() override;
    void TurnRight() override;
    void TurnUp() override;

    // Warnings.
    void ShowNoFuelText();
    void ShowNoTurboText();
    void ShowTooSlowText();
    void HideTooSlowTexT();
    // The tutorial's hold hints, as the car asks for them.
    void ShowHint(DrivingHint hint) override;
    void HideHint(DrivingHint hint) override;
    bool HintShown(DrivingHint hint) const override;
    // The intro's next button: the intro closes and the car's engine starts.
    void IntroOut();
    // The end of the run: the result screen.
    void GameLostRC();
    void SectionFinishedRC(float delay);

    // What the bot sees.
    bool IntroShown() const override;
    UIButton* IntroButton() const override;
    bool TurboLessonShown() const override;
    UIButton* TurboLessonButton() const override;
    bool ResultsCounting() const override;
    UIButton* ResultSkipButton() const override;
    UIButton* ResultGarageButton() const override;
    int RunCoins() const override;
    bool TurboHintShown() const override { return HintShown(DrivingHint::Turbo); }

private:
    CarController* Car() const;
    bool ResultShown() const;
};

}  // namespace hh
