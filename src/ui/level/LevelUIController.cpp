/*
 * Connects the run, the car and the parts of the stage's interface. Init prepares the parts for
 * the run and enables the component; from then on LateUpdate feeds the car's position and gauges
 * to the distance bar and dashboard. Button calls go to the car unless a replay is driving, and
 * warnings, hints, results and pause calls are forwarded to the part that handles them. Parts are
 * optional: a missing one turns its calls into no-ops or neutral answers.
 */
#include "ui/level/LevelUIController.h"

#include <algorithm>

#include "core/GameData.h"
#include "core/RunResults.h"
#include "core/SaveKeys.h"
#include "platform/os/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "ui/level/Dashboard.h"
#include "ui/level/DistanceBar.h"
#include "ui/level/PauseWindow.h"
#include "ui/level/ResultScreen.h"
#include "ui/level/ScreenTweens.h"
#include "ui/level/TutorialOverlay.h"
#include "ui/level/TypeWriterEffect.h"
#include "ui/level/WarningTexts.h"
#include "vehicle/CarController.h"
#include "vehicle/CarRun.h"
#include "vehicle/Gun.h"

namespace hh {

// Null without a run as well as without a car, so a non-null result also proves that run is set.
CarController* LevelUIController::Car() const { return run ? run->Car() : nullptr; }

void LevelUIController::Init() {
    // The height is raised to at least 1 to avoid dividing by zero. The range below catches 4:3
    // screens: 1024 by 768 gives 1.33.
    const float r = static_cast<float>(Device::ScreenWidth()) / static_cast<float>(std::max(1, Device::ScreenHeight()));
    if (uiCanvasScaler && r > 1.3f && r < 1.4f) uiCanvasScaler->SetMatchWidthOrHeight(0.0f);
    // A restart shows the road again at once; in the tutorial the intro, once read, is not shown again.
    const bool introDue = !(restarted && !GameData::ShowIntro());
    GameObject* intro = tutorial ? tutorial->intro : nullptr;
    if (GameData::ShowTutorial()) {
        if (intro) intro->SetActive(introDue);
        if (distance) distance->SetTurorialDistanceBar(run);
    } else {
        if (intro) intro->SetActive(false);
        if (distance) distance->SetDistanceBar(run);
    }
    CarController* car = Car();
    if (dashboard && car) dashboard->SetDashboard(*car);
    if (pause) pause->SetPauseWindow();
    // Uses the dashboard's own test for a fitted turbo, so button and gauge agree; without a car
    // the button is hidden.
    if (turboButton) turboButton->Object().SetActive(Dashboard::TurboFitted(car));
    const bool gunFitted = car && car->gun && car->gun->Object().ActiveInHierarchy();
    if (dashboard && dashboard->bulletBar) dashboard->bulletBar->SetActive(gunFitted);
    // The counter is filled once at the start, so it shows the gun's bullets before a shot is
    // fired.
    if (gunFitted && run) run->UpdateBulletCounter(car->gun->bullets);
    Object().SetActive(true);

    SettingsStore& store = GameData::Store();
    const bool turboTutorialDue = store.HasKey(SaveKeys::kShowTurboTutorial) &&
                                  store.GetInt(SaveKeys::kShowTurboTutorial) == 1;
    // The fader either dims the road behind the turbo lesson or clears to reveal it, never both in
    // one Init.
    if (fader) {
        if (turboTutorialDue) {
            ScreenTweens::FadeIn(fader, fader->GetColor().WithAlpha(0.75f), 1.5f);
            if (RectTransform* window = tutorial ? tutorial->turboTutorialWindow : nullptr) {
                window->Object().SetActive(true);
                ScreenTweens::Slide(window, 0.0f, 0.3f, 1.5f, nullptr);
            }
            // Clearing the stored flag makes the lesson appear once; the next Init takes the other
            // branch unless the flag is set again.
            store.SetInt(SaveKeys::kShowTurboTutorial, 0);
        } else {
            UIImage* image = fader;
            // Stays null unless the tutorial is on and its intro is being shown, so nothing gets
            // typed into a hidden intro.
            TypeWriterEffect* typewriter = GameData::ShowTutorial() && introDue && tutorial ? tutorial->introTW
                                                                                            : nullptr;
            const float delay = restarted ? 0.0f : 1.5f;
            // The callback captures copies of the pointers, since the locals are gone when a
            // delayed fade ends. Typing starts only then, after the fader's object has been
            // switched off.
            ScreenTweens::FadeOut(fader, fader->GetColor().WithAlpha(0.0f), delay, [image, typewriter] {
                image->Object().SetActive(false);
                if (typewriter) typewriter->StartTyping();
            });
        }
    }
    // Awake switched the component off; it comes on last, when bar and gauges have been set up for
    // LateUpdate.
    SetEnabled(true);
}

void LevelUIController::PlaceGhostMarker(float worldX) {
    if (!run || !distance) return;
    // World x becomes distance from the section's start, the same origin LateUpdate uses for the
    // car: a start at 50 and a ghost at 200 give 150. Without a start object the origin is 0.
    const float startX = run->SectionStart() ? run->SectionStart()->Position().x : 0.0f;
    distance->PlaceGhostMarker(worldX - startX);
}

void LevelUIController::LateUpdate() {
    CarController* car = Car();
    if (!car) return;
    // Reading run unchecked is fine here, because Car() returned a car and so run is not null.
    const float startX = run->SectionStart() ? run->SectionStart()->Position().x : 0.0f;
    if (distance) distance->ShowDriven(car->GetTransform().Position().x - startX);
    if (dashboard) dashboard->ShowCar(*car);
}

void LevelUIController::UpdateBulletCounterText(int bullets) {
    if (dashboard) dashboard->UpdateBulletCounterText(bullets);
}

// ---- Touch buttons ----

void LevelUIController::GasDown() {
    // The tutorial hears of the press even in a replay; only the call to the car is held back.
    if (GameData::ShowTutorial() && tutorial) tutorial->GasPressed();
    if (CarController* car = Car(); car && !replaying) car->GasDown();
}
void LevelUIController::GasUp() {
    if (CarController* car = Car(); car && !replaying) car->GasUp();
}
void LevelUIController::TurboDown() {
    if (GameData::ShowTutorial() && tutorial) tutorial->TurboPressed();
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

void LevelUIController::ShowHint(DrivingHint hint) {
    // The tutorial maps the hint to its text object; HideHint uses the same mapping, so both act
    // on the same text.
    if (tutorial) tutorial->AnimateText(tutorial->HintText(hint));
}

void LevelUIController::HideHint(DrivingHint hint) {
    if (tutorial) tutorial->StopTextAnimation(tutorial->HintText(hint));
}

bool LevelUIController::HintShown(DrivingHint hint) const { return tutorial && tutorial->HintShown(hint); }

bool LevelUIController::IntroShown() const { return tutorial && tutorial->IntroShown(); }

UIButton* LevelUIController::IntroButton() const { return tutorial ? tutorial->IntroButton() : nullptr; }

bool LevelUIController::TurboLessonShown() const { return tutorial && tutorial->TurboLessonShown(); }

UIButton* LevelUIController::TurboLessonButton() const { return tutorial ? tutorial->TurboLessonButton() : nullptr; }

void LevelUIController::IntroOut() {
    if (tutorial) tutorial->IntroOut(Car());
}

// True while the result screen's canSkip flag is set.
bool LevelUIController::ResultsCounting() const { return results && results->canSkip; }

UIButton* LevelUIController::ResultSkipButton() const {
    GameObject* skip = results ? results->resultScreenSkipGO : nullptr;
    // The skip control is stored as a plain object, so its button is looked up on each call and
    // may be null.
    return skip ? skip->GetComponent<UIButton>() : nullptr;
}

UIButton* LevelUIController::ResultGarageButton() const { return results ? results->resScrn_garageButton : nullptr; }

int LevelUIController::RunCoins() const { return results ? results->totalCoins : 0; }

void LevelUIController::GameLostRC() {
    if (results) results->ShowRunLost();
}

void LevelUIController::SectionFinishedRC(float delay) {
    if (results) results->ShowSectionFinished(delay);
}

// ---- The pause window ----

bool LevelUIController::ResultShown() const {
    // Tests the whole hierarchy, so a window under an inactive parent counts as not shown.
    return results && results->resultScreenWindow && results->resultScreenWindow->Object().ActiveInHierarchy();
}

void LevelUIController::OnApplicationFocus(bool) {
    if (replaying) return;
    const bool introShown = tutorial && tutorial->intro && tutorial->intro->ActiveInHierarchy();
    // Once the run is over there is nothing to pause, and a restart from the window would replay a
    // section the progress has already left.
    if (!ResultShown() && !introShown && !RunResults::gameLost) CallPauseMenu();
}

void LevelUIController::PauseButtonPressed() {
    if (replaying) return;  // a replay pauses where its run did, and only there
    const bool open = pause && pause->IsOpen();
    // An already open window is left alone, so pressing again neither reopens it nor reports a
    // second pause to controlUsed.
    if (!open && !ResultShown() && !RunResults::gameLost) CallPauseMenu();
}

// Has no replay check of its own; OnApplicationFocus and PauseButtonPressed make it before
// calling. controlUsed is tested first because calling an empty std::function throws.
void LevelUIController::CallPauseMenu() {
    if (controlUsed) controlUsed(RunControl::Pause);
    if (pause) pause->CallPauseMenu(Car());
}

void LevelUIController::ContinuePlay() {
    if (controlUsed) controlUsed(RunControl::Resume);
    if (pause) pause->ContinuePlay(Car());
}

void LevelUIController::MusicButtonPressed() {
    if (controlUsed) controlUsed(RunControl::MusicSwitch);
    if (pause) pause->MusicButtonPressed();
}

void LevelUIController::SoundButtonPressed() {
    if (controlUsed) controlUsed(RunControl::SoundSwitch);
    if (pause) pause->SoundButtonPressed();
}

// A restart is quick: no slide, no fade to black and no long fade in.
void LevelUIController::RestartGame() {
    // The exit is supplied from outside; while it is empty a restart request does nothing.
    if (exits.restart) exits.restart();
}

void LevelUIController::BackToGarage() {
    // The exit is handed to the pause window instead of being called here, so without a pause
    // window this does nothing.
    if (pause) pause->LeaveRun(Car(), exits.toGarage);
}

}  // namespace hh
