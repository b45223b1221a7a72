#pragma once
#include "platform/Behaviour.h"

namespace hh {

class UIText;

// The stage's screen-space interface: dashboard gauges, distance bar, bullet counter, touch buttons,
// fader, and the result, pause, intro and warning windows.
class LevelUIController : public Behaviour {
public:
    UIText* gasHoldText = nullptr;
    UIText* turboHoldText = nullptr;
    UIText* leftTurnHoldText = nullptr;
    UIText* rightTurnHoldText = nullptr;

    void Init();
    // The touch buttons (and the keys and gamepad that press them).
    void GasDown();
    void GasUp();
    void TurboDown();
    void TurboUp();
    void TurnLeft();
    void TurnRight();
    void TurnUp();
    void UpdateBulletCounterText(int bullets);
    void ShowNoFuelText();
    void ShowNoTurboText();
    void ShowTooSlowText();
    void HideTooSlowTexT();
    void GameLostRC();
    void SectionFinishedRC(float delay);
    void AnimateText(UIText* text);
    void StopTextAnimation(UIText* text);
};

}  // namespace hh
