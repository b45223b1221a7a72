#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/RunRecording.h"
#include "platform/scene/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "ui/level/RunExits.h"
#include "vehicle/DriverScreen.h"
#include "vehicle/DrivingHints.h"

namespace hh {

class CanvasScaler;
class CarController;
class CarRun;
class RectTransform;
class TypeWriterEffect;
class Transform;
class UIButton;
class UIImage;
class UIText;
class WarningTexts;

// The stage's screen-space interface: the fuel, speed and turbo gauges, the distance bar with its section
// tents and best-distance marker, the bullet counter, the touch buttons, the fader, and the windows that
// open over the run (warnings, the end-of-run panel).
class LevelUIController : public Behaviour, public DrivingHints, public DriverScreen {
public:
    // The run it shows, how it leaves it, and whether a restart opened it; set by the scene builder.
    CarRun* run = nullptr;
    RunExits exits;
    bool restarted = false;
    // Widgets, set by the interface builder.
    CanvasScaler* uiCanvasScaler = nullptr;
    GameObject* intro = nullptr;
    TypeWriterEffect* introTW = nullptr;
    UIImage* distanceBar = nullptr;
    RectTransform* distanceBarActualDistanceMarker = nullptr;
    RectTransform* ghostDistanceMarker = nullptr;  // the best run's ghost; shown once it is placed
    RectTransform* bestDistanceMarker = nullptr;
    std::vector<RectTransform*> distanceBarTents;
    Transform* fuelHand = nullptr;
    Transform* speedHand = nullptr;
    Transform* turboHand = nullptr;
    std::array<float, 2> fuelHandLeftRightAngle{65.0f, -65.0f};   // degrees: empty, full
    std::array<float, 2> speedHandLeftRightAngle{120.0f, -120.0f};
    std::array<float, 2> turboHandLeftRightAngle{65.0f, -65.0f};
    GameObject* bulletBar = nullptr;
    UIText* bulletCounterText = nullptr;
    RectTransform* turboButton = nullptr;
    RectTransform* gasButton = nullptr;
    UIText* gasHoldText = nullptr;
    UIText* turboHoldText = nullptr;
    UIText* leftTurnHoldText = nullptr;
    UIText* rightTurnHoldText = nullptr;
    UIImage* fader = nullptr;
    UIImage* tutorialFader = nullptr;
    RectTransform* turboTutorialWindow = nullptr;
    WarningTexts* warnings = nullptr;
    // The pause window.
    RectTransform* pauseWindow = nullptr;   // off-screen below the view until opened
    UIImage* musicButtonBg = nullptr;
    UIImage* soundButtonBg = nullptr;
    std::array<SpritePtr, 2> btnBgs{};      // a switch that is on, one that is off
    GameObject* musicOffIcon = nullptr;
    GameObject* soundOffIcon = nullptr;
    // The result screen.
    RectTransform* resultScreenWindow = nullptr;  // off-screen until the run ends; slides to (0, 0)
    GameObject* resultScreenSkipGO = nullptr;     // a tap on it shows the final figures at once
    UIButton* resScrn_garageButton = nullptr;
    UIText* resScrn_garageButtonText = nullptr;
    UIButton* resScrn_retryButton = nullptr;  // beside the garage button while a retry is offered
    UIText* resScrn_retryButtonText = nullptr;
    UIText* resScrn_headerText = nullptr;
    UIImage* resScrn_distanceBar = nullptr;
    RectTransform* resScrn_bestDistanceMarker = nullptr;
    UIText* resScrn_distanceText = nullptr;
    UIText* resScrn_distanceDiffText = nullptr;
    UIText* resScrn_distanceCoinsText = nullptr;
    UIText* resScrn_zombiesHitText = nullptr;
    UIText* resScrn_zombiesHitDiffText = nullptr;
    UIText* resScrn_zombiesHitCoinsText = nullptr;
    UIText* resScrn_averageSpeedText = nullptr;
    UIText* resScrn_averageSpeedDiffText = nullptr;
    UIText* resScrn_averageSpeedCoinsText = nullptr;
    UIText* resScrn_totalCoinsText = nullptr;
    Color neutralColor = Color::Hex(0xe8e2d8);
    Color negativeColor = Color::Hex(0xff6b57);
    Color positiveColor = Color::Hex(0x8fe36a);
    // What the screen works out.
    float distBarfillAmount = 0.0f;  // the run's share of the section; also the count-up's time unit, s
    int distanceCoins = 0;
    int zombieCoins = 0;
    int averageSpeedCoins = 0;
    int totalCoins = 0;
    float distanceDiff = 0.0f;
    float zombiesHitDiff = 0.0f;
    float avgSpeedDiff = 0.0f;
    std::string distDiffPrefix;
    std::string zombiesHitPrefix;
    std::string avgSpeedPrefix;
    bool canSkip = false;
    int coinIteration = 0;
    int IterationMod = 10;

    // Worked out by Init.
    float fuelAngleUnit = 0.0f;
    float turboAngleUnit = 0.0f;
    float speedAngleUnit = 0.0f;
    float distanceBarLength = 0.0f;
    float sectionLength = 0.0f;
    float startFillAmount = 0.0f;
    float sectionLevelBarLengthRate = 0.0f;

    void Awake() override { SetEnabled(false); }
    void Init();
    void LateUpdate() override;
    // Shows the ghost's marker on the distance bar where a car at this world x would be.
    void PlaceGhostMarker(float worldX);

    void SetDashboard();
    void SetDistanceBar();
    void SetTurorialDistanceBar();
    void SetPauseWindow();
    // A replay drives the run: the player's buttons, keys and focus leave the car and the pause alone.
    bool replaying = false;
    // Told of the pause, resume and sound switches as they are used (the run's recording listens).
    std::function<void(RunControl)> controlUsed;
    void CallPauseMenu();
    // The pause button and the pause key: open the window unless it is open, the result screen shows or
    // the run is over.
    void PauseButtonPressed();
    void PauseMenuIn();
    void ContinuePlay();
    void PauseMenuOut();
    void MusicButtonPressed();
    void SoundButtonPressed();
    void RestartGame();
    void BackToGarage();
    void OnApplicationFocus(bool focused) override;
    static constexpr float kPauseWindowHiddenY = -1550.0f;
    void UpdateBulletCounterText(int bullets);

    // The touch buttons (and the keys and gamepad that press them).
    void GasDown() override;
    void GasUp() override;
    void TurboDown() override;
    void TurboUp() override;
    void TurnLeft() override;
    void TurnRight() override;
    void TurnUp() override;

    // The tutorial's hold hints, as the car asks for them.
    void ShowHint(DrivingHint hint) override { AnimateText(HintText(hint)); }
    void HideHint(DrivingHint hint) override { StopTextAnimation(HintText(hint)); }
    bool HintShown(DrivingHint hint) const override;
    UIText* HintText(DrivingHint hint) const;

    // What the bot sees.
    bool IntroShown() const override;
    UIButton* IntroButton() const override;
    bool TurboLessonShown() const override;
    UIButton* TurboLessonButton() const override;
    bool ResultsCounting() const override { return canSkip; }
    UIButton* ResultSkipButton() const override;
    UIButton* ResultGarageButton() const override { return resScrn_garageButton; }
    int RunCoins() const override { return totalCoins; }
    bool TurboHintShown() const override { return HintShown(DrivingHint::Turbo); }

    // Shows an image and tweens its colour; runs the action when done.
    void FadeInImage(UIImage* image, Color colorToFade, float delay, std::function<void()> OnTweenEnd = nullptr);
    // Tweens an image's colour, then hides it.
    void FadeOutImage(UIImage* image, Color colorToFade, float delay, std::function<void()> OnTweenEnd = nullptr);

    // Warnings and hints.
    void ShowNoFuelText();
    void ShowNoTurboText();
    void ShowTooSlowText();
    void HideTooSlowTexT();
    void AnimateText(UIText* text);
    void StopTextAnimation(UIText* text);
    // A hint over a button, with the rest of the screen dimmed behind it.
    void AnimateTextWithFade(float delay, RectTransform* buttonRT, UIText* text);
    void StopTextAnimationWithFade(RectTransform* buttonRT, UIText* text);
    // The tutorial: the intro, the turbo lesson's slow motion and the turbo window.
    void IntroOut();
    void SetIntro();
    void SlowMotionEffect();
    void StopSlowMotionEffect();
    void CloseTutorialWindow();
    // The end of the run: the result screen.
    void GameLostRC();
    void SectionFinishedRC(float delay);
    void SetResultScreen();
    void ResultScreenIn();
    void AnimateResultScreen();
    void SkipResultScreenAnimation();
    void BackToGarageFromResultScreen();
    // The section again at once (the coins were paid when the count-up began).
    void RetryFromResultScreen();
    // n truncated toward zero, in decimal.
    static std::string Whole(float value);

    // A hand's angle for a value, between the left (empty) and right (full) angles.
    static float HandAngle(const std::array<float, 2>& leftRight, float unit, float value);
    static void SetHandAngle(Transform* hand, float degrees);

private:
    CarController* Car() const;
    bool RetryOffered() const { return exits.retryOffered && exits.retryOffered(); }
    // Tweens a window's anchored y; `done` runs when it arrives (at once when there is no window).
    void SlideWindow(RectTransform* window, float y, float seconds, float delay, std::function<void()> done);
    void LeaveRun();
    void ShowSwitch(UIImage* background, GameObject* offIcon, bool on);
    void CountUp(UIText* text, float target, float delay, float duration, std::function<std::string(float)> format,
                 bool coins, std::function<void()> done = nullptr);
    void CoinTick();
    void WriteFinalFigures();
    void GarageButtonReady();
};

}  // namespace hh
