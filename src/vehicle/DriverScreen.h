#pragma once

namespace hh {

class UIButton;

// What the bot sees of the stage's interface and presses on it, as a player would: the windows in front
// of the run, the result screen's buttons and the touch buttons. The stage's interface implements it.
class DriverScreen {
public:
    // The intro and the button that gets through it: its next button once shown, the skip button while
    // the text is still typing, else none.
    virtual bool IntroShown() const = 0;
    virtual UIButton* IntroButton() const = 0;
    // The turbo lesson's window and its OK button, once the window has slid in.
    virtual bool TurboLessonShown() const = 0;
    virtual UIButton* TurboLessonButton() const = 0;
    // The result screen has begun its count-up, which a tap on its skip button shows at once.
    virtual bool ResultsCounting() const = 0;
    virtual UIButton* ResultSkipButton() const = 0;
    virtual UIButton* ResultGarageButton() const = 0;
    // The coins the result screen pays for the run.
    virtual int RunCoins() const = 0;
    // The tutorial's turbo hint is pulsing.
    virtual bool TurboHintShown() const = 0;

    // The touch buttons.
    virtual void GasDown() = 0;
    virtual void GasUp() = 0;
    virtual void TurboDown() = 0;
    virtual void TurboUp() = 0;
    virtual void TurnLeft() = 0;
    virtual void TurnRight() = 0;
    virtual void TurnUp() = 0;

protected:
    ~DriverScreen() = default;
};

}  // namespace hh
