/*
 * Flips the stored ghost setting on a press and redraws the switch from what is stored, as it also
 * does each time it is enabled.
 */
#include "ui/garage/GhostSwitch.h"

#include "audio/MenuMusicController.h"
#include "core/GameData.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIImage.h"

namespace hh {

void GhostSwitch::Toggle() {
    if (musicController) musicController->PlayClickSound();
    GameData::EnableGhost(!GameData::IsGhostEnabled());
    Show();
}

void GhostSwitch::Show() {
    const bool on = GameData::IsGhostEnabled();
    if (background) background->SetSprite(sprites[on ? 0 : 1]);
    if (offIcon) offIcon->SetActive(!on);
}

}  // namespace hh
