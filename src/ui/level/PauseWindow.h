#pragma once
#include <array>
#include <functional>

#include "platform/render/Sprite.h"
#include "platform/scene/Behaviour.h"

namespace hh {

class CarController;
class RectTransform;
class UIImage;

// The pause window: it stops the game clock and the tweens, slides up from below the view over the
// dimmed stage, and holds the music and sound switches, restart, resume and the way back to the garage.
class PauseWindow : public Behaviour {
public:
    static constexpr float kHiddenY = -1550.0f;  // the windows' anchored y while they wait below the view

    // Widgets, set by the interface builder.
    RectTransform* pauseWindow = nullptr;  // off-screen below the view until opened
    UIImage* musicButtonBg = nullptr;
    UIImage* soundButtonBg = nullptr;
    std::array<SpritePtr, 2> btnBgs{};  // a switch that is on, one that is off
    GameObject* musicOffIcon = nullptr;
    GameObject* soundOffIcon = nullptr;
    UIImage* fader = nullptr;  // the screen's fader, which dims the stage behind the window

    // The switches as the settings stand.
    void SetPauseWindow();
    bool IsOpen() const;
    // Stops the game and the car's sounds, and slides the window in.
    void CallPauseMenu(CarController* car);
    void PauseMenuIn();
    // The car's sounds back, the window away, then the game goes on.
    void ContinuePlay(CarController* car);
    void PauseMenuOut();
    void MusicButtonPressed();
    void SoundButtonPressed();
    // Out of the run: the window slides away while the screen fades to black, then `toGarage` runs.
    void LeaveRun(CarController* car, std::function<void()> toGarage);

private:
    void ShowSwitch(UIImage* background, GameObject* offIcon, bool on);
};

}  // namespace hh
