#include "ui/garage/FullScreenSwitch.h"

#include "audio/MenuMusicController.h"
#include "core/GameData.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/UIImage.h"

namespace hh {

void FullScreenSwitch::Toggle() {
    if (musicController) musicController->PlayClickSound();
    GameData::SetFullScreen(!GameData::IsFullScreen());
    Device::RequestFullScreen(GameData::IsFullScreen());
    Show();
}

void FullScreenSwitch::Update() {
    if (shown_ != GameData::IsFullScreen()) Show();
}

void FullScreenSwitch::Show() {
    shown_ = GameData::IsFullScreen();
    if (background) background->SetSprite(sprites[shown_ ? 0 : 1]);
    if (offIcon) offIcon->SetActive(!shown_);
}

}  // namespace hh
