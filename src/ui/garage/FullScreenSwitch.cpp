/*
 * Flips the stored full-screen choice on a press, passes it on to the device, and polls it every
 * frame so that a change made elsewhere is drawn as well.
 */
#include "ui/garage/FullScreenSwitch.h"

#include "audio/MenuMusicController.h"
#include "core/GameData.h"
#include "platform/os/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIImage.h"

namespace hh {

void FullScreenSwitch::Toggle() {
    if (musicController) musicController->PlayClickSound();
    GameData::SetFullScreen(!GameData::IsFullScreen());
    Device::RequestFullScreen(GameData::IsFullScreen());
    Show();
}

void FullScreenSwitch::Update() {
    // Compares with the state last drawn, so the sprite is set again only after a change.
    if (shown_ != GameData::IsFullScreen()) Show();
}

void FullScreenSwitch::Show() {
    shown_ = GameData::IsFullScreen();
    if (background) background->SetSprite(sprites[shown_ ? 0 : 1]);
    if (offIcon) offIcon->SetActive(!shown_);
}

}  // namespace hh
