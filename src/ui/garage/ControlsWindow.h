#pragma once
#include <array>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/input/Controls.h"
#include "platform/render/Sprite.h"

namespace hh {

class MenuMusicController;
class UIButton;
class UIImage;
class UIText;

// The settings' page of controls: for each control the keys and the controller inputs that drive it. A
// press on a cell waits for the new key (or controller input), which then drives that control alone;
// Escape, or the controller's Back, lets the old one stand. The reset brings back the defaults. The input
// layer tells the save of every change.
class ControlsWindow : public Behaviour {
public:
    // The controls a player can choose keys for, in the page's order.
    static constexpr std::array<Control, 5> kControls = {Control::Gas, Control::Turbo, Control::Left, Control::Right,
                                                         Control::Pause};

    struct Cell {
        Control control = Control::Gas;
        InputDevice device = InputDevice::Keyboard;
        UIButton* button = nullptr;
        UIImage* background = nullptr;
        UIText* text = nullptr;
    };
    std::vector<Cell> cells;
    SpritePtr cellSprite, waitingSprite;  // a cell's background, and while it waits for its key
    MenuMusicController* musicController = nullptr;

    // A press on a cell (bound by the scene builder).
    void Choose(Control control, InputDevice device);
    void ResetToDefaults();
    // Every cell shows what drives its control now, or that it waits.
    void Refresh();
    bool IsWaiting() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    int listener_ = 0;
    bool wasWaiting_ = false;
};

}  // namespace hh
