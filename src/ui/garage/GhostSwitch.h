#pragma once
#include <array>

#include "platform/scene/Behaviour.h"
#include "platform/render/Sprite.h"

namespace hh {

class GameObject;
class MenuMusicController;
class UIImage;

// The settings' ghost switch, in the look of the music and sound switches: whether the ghost of the
// section's best run drives along in every run.
class GhostSwitch : public Behaviour {
public:
    UIImage* background = nullptr;
    GameObject* offIcon = nullptr;     // shown while the ghost is off
    std::array<SpritePtr, 2> sprites;  // 0 on, 1 off
    MenuMusicController* musicController = nullptr;

    void Toggle();
    void OnEnable() override { Show(); }

private:
    void Show();
};

}  // namespace hh
