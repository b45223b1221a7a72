#pragma once
#include <array>

#include "platform/scene/Behaviour.h"
#include "platform/render/Sprite.h"

namespace hh {

class GameObject;
class MenuMusicController;
class UIImage;

// The settings' full-screen switch, in the look of the music and sound switches. It shows the stored choice
// (F11 and Alt+Enter change it too), and a press stores the other and asks the main loop for it.
class FullScreenSwitch : public Behaviour {
public:
    UIImage* background = nullptr;
    GameObject* offIcon = nullptr;     // shown while the game is in a window
    std::array<SpritePtr, 2> sprites;  // 0 full screen, 1 a window
    MenuMusicController* musicController = nullptr;

    void Toggle();
    void OnEnable() override { Show(); }
    void Update() override;

private:
    void Show();
    bool shown_ = false;
};

}  // namespace hh
