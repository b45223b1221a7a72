/*
 * Runs the driving lessons: the typed intro, the pulsing button hints and the slow-motion turbo
 * lesson. SetIntro clears the screen and starts the typing; IntroOut goes through black to the gas
 * hint, which GasPressed ends. Two faders are in play: `fader` covers the screen for the intro,
 * while `tutorialFader` dims the stage behind one raised button. Whether a hint is up is not
 * stored here but asked of WarningTexts, which runs the pulses.
 */
#include "ui/level/TutorialOverlay.h"

#include <cmath>

#include "audio/LevelMusicController.h"
#include "core/GameData.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/level/PauseWindow.h"
#include "ui/level/ScreenTweens.h"
#include "ui/level/TypeWriterEffect.h"
#include "ui/level/WarningTexts.h"
#include "vehicle/CarController.h"

namespace hh {
namespace {

bool Shown(const GameObject* object) { return object && object->ActiveInHierarchy(); }

}  // namespace

void TutorialOverlay::AnimateText(UIText* text) {
    if (warnings) warnings->Pulse(text);
}

void TutorialOverlay::StopTextAnimation(UIText* text) {
    if (warnings) warnings->StopPulse(text);
}

UIText* TutorialOverlay::HintText(DrivingHint hint) const {
    switch (hint) {
        case DrivingHint::Gas: return gasHoldText;
        case DrivingHint::TurnLeft: return leftTurnHoldText;
        case DrivingHint::TurnRight: return rightTurnHoldText;
        case DrivingHint::Turbo: return turboHoldText;
    }
    // Reached only by a value outside the four hints.
    return nullptr;
}

bool TutorialOverlay::HintShown(DrivingHint hint) const { return WarningTexts::IsPulsing(HintText(hint)); }

bool TutorialOverlay::IntroShown() const { return Shown(intro); }

// The next button wins whenever it is visible; the skip button counts only while the text is
// typing, and otherwise there is nothing to press.
UIButton* TutorialOverlay::IntroButton() const {
    if (!introTW) return nullptr;
    const bool nextShown = introTW->nextButton && introTW->nextButton->Object().ActiveInHierarchy();
    return nextShown ? introTW->nextButton : introTW->typing ? introTW->skipButton : nullptr;
}

bool TutorialOverlay::TurboLessonShown() const { return turboTutorialWindow && Shown(&turboTutorialWindow->Object()); }

UIButton* TutorialOverlay::TurboLessonButton() const {
    // The button is given only once the window is within 1 unit of its resting place: at y = -300
    // the result is null, at -0.5 it is the button. The negated test also turns away NaN.
    if (!turboTutorialWindow || !(std::fabs(turboTutorialWindow->AnchoredPosition().y) < 1.0f)) return nullptr;
    return turboTutorialWindow->Object().GetComponentInChildren<UIButton>();
}

void TutorialOverlay::GasPressed() {
    // An active dimmer means the hint was raised with a fade, so the button must be lowered and
    // the stage lit again; otherwise stopping the pulse is enough.
    if (tutorialFader && tutorialFader->Object().ActiveInHierarchy()) StopTextAnimationWithFade(gasButton, gasHoldText);
    else StopTextAnimation(gasHoldText);
}

void TutorialOverlay::TurboPressed() {
    if (tutorialFader && tutorialFader->Object().ActiveInHierarchy())
        StopTextAnimationWithFade(turboButton, turboHoldText);
    else StopTextAnimation(turboHoldText);
    StopSlowMotionEffect();
}

void TutorialOverlay::AnimateTextWithFade(float delay, RectTransform* buttonRT, UIText* text) {
    // A text that already pulses is left alone, so repeated calls do not restart the fade.
    if (!text || WarningTexts::IsPulsing(text)) return;
    // Later siblings draw on top, so an index above the dimmer's keeps the button bright while the
    // rest darkens. The two must share a parent for the indices to compare.
    if (buttonRT && tutorialFader)
        buttonRT->GetTransform().SetSiblingIndex(tutorialFader->GetTransform().SiblingIndex() + 1);
    AnimateText(text);
    if (!tutorialFader) return;
    UIImage* dim = tutorialFader;
    TweenService::Instance()
        .To([dim] { return dim->GetColor(); }, [dim](Color c) { dim->SetColor(c); }, dim->GetColor().WithAlpha(0.65f),
            0.4f)
        .SetDelay(delay)
        .SetLink(dim->AliveToken())
        .OnStart([dim] { dim->Object().SetActive(true); });
}

void TutorialOverlay::StopTextAnimationWithFade(RectTransform* buttonRT, UIText* text) {
    // Only a pulsing hint is ended, so further presses do not start the fade-out again or move the
    // button.
    if (!text || !WarningTexts::IsPulsing(text)) return;
    if (warnings) warnings->StopPulse(text, 0.2f);
    if (buttonRT && tutorialFader)
        buttonRT->GetTransform().SetSiblingIndex(tutorialFader->GetTransform().SiblingIndex() - 1);
    if (!tutorialFader) return;
    UIImage* dim = tutorialFader;
    TweenService::Instance()
        .To([dim] { return dim->GetColor(); }, [dim](Color c) { dim->SetColor(c); }, dim->GetColor().WithAlpha(0.0f),
            0.4f)
        .SetLink(dim->AliveToken())
        .OnComplete([dim] { dim->Object().SetActive(false); });
}

void TutorialOverlay::IntroOut(CarController* car) {
    if (!intro || !intro->ActiveInHierarchy() || !fader) return;
    UIImage* image = fader;
    // The swap happens under full black at 0.4 s: the intro goes, the engine starts and the gas
    // hint begins. The black then holds for 0.4 s and clears by 1.2 s.
    ScreenTweens::FadeIn(fader, fader->GetColor().WithAlpha(1.0f), 0.0f, [this, image, car] {
        intro->SetActive(false);
        if (car) car->PlayEngineSound();
        AnimateTextWithFade(0.0f, gasButton, gasHoldText);
        ScreenTweens::FadeOut(image, image->GetColor().WithAlpha(0.0f), 0.4f,
                              [image] { image->Object().SetActive(false); });
    });
    // Stored at once, without waiting for the fades.
    GameData::SetIntro(false);
}

void TutorialOverlay::SetIntro() {
    if (intro) intro->SetActive(true);
    if (!fader) return;
    fader->Object().SetActive(true);
    fader->SetAlpha(1.0f);
    UIImage* image = fader;
    TypeWriterEffect* typewriter = introTW;
    // The black stays for 3 s and clears in 0.4 s, so typing begins 3.4 s after the call.
    ScreenTweens::FadeOut(fader, fader->GetColor().WithAlpha(0.0f), 3.0f, [image, typewriter] {
        image->Object().SetActive(false);
        if (typewriter) typewriter->StartTyping();
    });
}

void TutorialOverlay::SlowMotionEffect() {
    auto& tweens = TweenService::Instance();
    const float scale = Time::TimeScale();
    // Pitch and time scale fall together in one sequence, whose id lets StopSlowMotionEffect find
    // and kill it.
    tweens.NewSequence()
        .Append(tweens.FromTo(1.0f, 0.15f, 0.4f,
                              [](float p) {
                                  if (LevelMusicController* music = LevelMusicController::Instance())
                                      music->SetPitch(p);
                              }))
        .Join(tweens.FromTo(scale, 0.15f, 0.4f, [](float s) { Time::SetTimeScale(s); }))
        .SetId("TUTSLOW")
        .SetLink(AliveToken());
}

void TutorialOverlay::StopSlowMotionEffect() {
    auto& tweens = TweenService::Instance();
    // A slow-down still running has to go first, or it and the new sequence would both write the
    // time scale.
    if (tweens.IsTweening("TUTSLOW")) tweens.Kill("TUTSLOW");
    // The clock climbs from where it stands, so a press halfway through the slow-down does not
    // make it jump.
    const float scale = Time::TimeScale();
    tweens.NewSequence()
        .Append(tweens.FromTo(0.15f, 1.0f, 0.4f,
                              [](float p) {
                                  if (LevelMusicController* music = LevelMusicController::Instance())
                                      music->SetPitch(p);
                              }))
        .Join(tweens.FromTo(scale, 1.0f, 0.4f, [](float s) { Time::SetTimeScale(s); }))
        .SetLink(AliveToken());
}

void TutorialOverlay::CloseTutorialWindow() {
    if (LevelMusicController* music = LevelMusicController::Instance()) music->PlayClickSound();
    if (fader) {
        UIImage* image = fader;
        ScreenTweens::FadeOut(fader, fader->GetColor().WithAlpha(0.0f), 0.1f,
                              [image] { image->Object().SetActive(false); });
    }
    // Only the window and the fader are put away; the time scale stays as it is, unlike in the
    // pause window's close.
    RectTransform* window = turboTutorialWindow;
    ScreenTweens::Slide(window, PauseWindow::kHiddenY, 0.35f, 0.0f, [window] {
        if (window) window->Object().SetActive(false);
    });
}

}  // namespace hh
