#pragma once
#include "platform/scene/Behaviour.h"
#include "vehicle/DrivingHints.h"

namespace hh {

class CarController;
class RectTransform;
class TypeWriterEffect;
class UIButton;
class UIImage;
class UIText;
class WarningTexts;

// The tutorial on the stage's screen: the intro that types itself out, the pulsing "hold" hints over the
// touch buttons (a hinted button lifted above the dimmed screen), and the turbo lesson with its slow
// motion and its window.
class TutorialOverlay : public Behaviour {
public:
    // Widgets, set by the interface builder.
    GameObject* intro = nullptr;
    TypeWriterEffect* introTW = nullptr;
    UIText* gasHoldText = nullptr;
    UIText* turboHoldText = nullptr;
    UIText* leftTurnHoldText = nullptr;
    UIText* rightTurnHoldText = nullptr;
    UIImage* tutorialFader = nullptr;              // dims the screen behind a hinted button
    RectTransform* turboTutorialWindow = nullptr;  // waits below the view until the lesson opens it
    RectTransform* gasButton = nullptr;            // the touch buttons the hints lift
    RectTransform* turboButton = nullptr;
    UIImage* fader = nullptr;          // the screen's fader
    WarningTexts* warnings = nullptr;  // which pulses the hints

    void AnimateText(UIText* text);
    void StopTextAnimation(UIText* text);
    // A hint over a button, with the rest of the screen dimmed behind it.
    void AnimateTextWithFade(float delay, RectTransform* buttonRT, UIText* text);
    void StopTextAnimationWithFade(RectTransform* buttonRT, UIText* text);
    UIText* HintText(DrivingHint hint) const;
    bool HintShown(DrivingHint hint) const;
    // A press of the gas or the turbo ends its hint (and the turbo lesson's slow motion).
    void GasPressed();
    void TurboPressed();

    // The intro closes behind the fader, the car's engine starts and the gas hint shows.
    void IntroOut(CarController* car);
    void SetIntro();
    void SlowMotionEffect();
    void StopSlowMotionEffect();
    void CloseTutorialWindow();

    bool IntroShown() const;
    // The intro's next button once shown, its skip button while the text types, else none.
    UIButton* IntroButton() const;
    bool TurboLessonShown() const;
    // The turbo window's OK button once the window has slid in.
    UIButton* TurboLessonButton() const;
};

}  // namespace hh
